#!/usr/bin/env python3
"""Fails, naming the file and the line, where code of src/ reads a server's SQLSTATE
from a failure's text instead of from the state the connection raises with it
(VbError::State, pgwire::StateOf: the driver's native code).

  sqlstate-from-text.py FOLDER...   every .cpp and .h under each folder
  sqlstate-from-text.py --planted   proves the check on slips written for it

A failure's text ends in its SQLSTATE as "(23505)" (platform/pgwire.cpp), so a test of
that text passes on every server, but a text is made for the clerk: its words and where
the state stands in it may change, and a failure the program made itself carries the
state without the text or the text without the state.  So no code looks for a state in
a text: no literal holds a state in parentheses, and no search of a text (contains,
endsWith, startsWith, indexOf, lastIndexOf, a regular expression's match) looks for a
literal state or a name of sqlstate.h unless it searches the state itself; nor is a
piece cut out of a text (mid, right, left, section, chopped, sliced, first, last, split,
a match's captured) compared with a state, on its line or through the name it is kept
under.  A pattern that would pick any state out of a text is not recognised.
"""
import os
import re
import sys
import tempfile

STATE = r"(?=[0-9A-Z]{0,4}[0-9])[0-9A-Z]{5}"
# A literal that holds a state in parentheses: what the text ends in.
IN_PARENTHESES = re.compile(r'"[^"\n]*\(' + STATE + r'\)[^"\n]*"')
# A search of a text for a state: a literal state, or one of sqlstate.h's names.
SEARCH = re.compile(r'\.\s*(contains|endsWith|startsWith|indexOf|lastIndexOf|match|count)\s*\(')
LOOKS_FOR_STATE = re.compile(r'"' + STATE + r'"|"[^"\n]*\\\\\(|sqlstate::')
# What holds a state and nothing else: searching it is reading the state.
STATE_ITSELF = re.compile(r'(\bstate|\bState\(\)|StateOf\([^()]*\)|nativeErrorCode\(\)|\bcode)\s*$', re.IGNORECASE)
# A piece cut out of what stands before it, and a comparison.
CUT = re.compile(r'\.\s*(mid|right|left|section|chopped|sliced|first|last|split|captured)\s*\(')
COMPARES = re.compile(r'==|!=|\bcompare\s*\(')
KEPT_AS = re.compile(r'\b(\w+)\s*=(?!=)(.*)$')


def cut_from_text(code):
    """Whether `code` cuts a piece out of something that is not a state itself."""
    return any(not STATE_ITSELF.search(code[:m.start()]) for m in CUT.finditer(code))


def strip_comment(line):
    out, quoted, i = [], False, 0
    while i < len(line):
        c = line[i]
        if c == '\\' and quoted:
            out.append(line[i:i + 2])
            i += 2
            continue
        if c == '"':
            quoted = not quoted
        elif not quoted and line.startswith('//', i):
            break
        out.append(c)
        i += 1
    return ''.join(out)


def call_argument(text):
    """What stands inside the call's parentheses that `text` follows, or the rest of the
    line where they do not close on it."""
    depth, quoted, i = 1, False, 0
    while i < len(text):
        c = text[i]
        if c == '\\' and quoted:
            i += 2
            continue
        if c == '"':
            quoted = not quoted
        elif not quoted and c == '(':
            depth += 1
        elif not quoted and c == ')':
            depth -= 1
            if depth == 0:
                return text[:i]
        i += 1
    return text


def faults_of(path):
    faults = []
    cut_names = set()  # the names a piece cut out of a text is kept under
    with open(path, encoding='utf-8', errors='replace') as f:
        for number, raw in enumerate(f, 1):
            line = strip_comment(raw)
            if COMPARES.search(line) and LOOKS_FOR_STATE.search(line) and (
                    cut_from_text(line) or any(re.search(r'\b' + n + r'\b', line) for n in cut_names)):
                faults.append(f"{path}:{number}: a SQLSTATE cut out of a text and compared with a state: read "
                              "VbError::State (or pgwire::StateOf) instead: " + raw.strip())
                continue
            kept = KEPT_AS.search(line)
            if kept and not COMPARES.search(kept.group(2)):
                (cut_names.add if cut_from_text(kept.group(2)) else cut_names.discard)(kept.group(1))
            if IN_PARENTHESES.search(line):
                faults.append(f"{path}:{number}: a state in parentheses, as a failure's text ends: "
                              "decide by VbError::State (sqlstate.h's names), never by the text: " + raw.strip())
                continue
            for m in SEARCH.finditer(line):
                receiver = line[:m.start()]
                argument = call_argument(line[m.end():])
                if LOOKS_FOR_STATE.search(argument) and not STATE_ITSELF.search(receiver):
                    faults.append(f"{path}:{number}: a text searched for a SQLSTATE: read VbError::State "
                                  "(or pgwire::StateOf) instead: " + raw.strip())
                    break
    return faults


def check(folders):
    faults = []
    for folder in folders:
        for root, dirs, files in os.walk(folder):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(('.cpp', '.h')):
                    faults += faults_of(os.path.join(root, name))
    return faults


PLANTED = [
    ('    if (e.Description().contains(QStringLiteral("(23505)"))) return Taken;', True),
    ('    if (failure.Description().endsWith(QLatin1String("(") + sqlstate::kUniqueViolation + u\')\')) return;', True),
    ('    const bool busy = text.indexOf(QStringLiteral("55P03")) >= 0;', True),
    ('    const QString t = QStringLiteral("语句失败(40P01)");', True),
    ('    if (failure.State() == sqlstate::kUniqueViolation) return;', False),
    ('    if (t.contains(QLatin1String("disk is full")) || state == sqlstate::kDiskFull) return;', False),
    ('    if (state.startsWith(QLatin1String("08")) || state == sqlstate::kAdminShutdown) return;', False),
    ('    if (pgwire::StateOf(error).startsWith(sqlstate::kLockNotAvailable)) return;', False),
    ('    message += QStringLiteral("(%1)").arg(code);', False),
    ('    // its SQLSTATE as "(23505)" at the end', False),
    # A state cut out of the text, compared at once or kept under a name first (a name
    # that reads like a state's).
    ('    if (e.Description().right(6).left(5) == sqlstate::kUniqueViolation) return Taken;', True),
    ('    const QString state = e.Description().section(u\'(\', -1).chopped(1);\n'
     '    if (state == sqlstate::kLockNotAvailable) return Busy;', True, 1),
    ('    const QRegularExpressionMatch m = kTrailingState.match(text);\n'
     '    if (m.captured(1) != QLatin1String("40001")) return;', True, 1),
    ('    const QString code = pgwire::StateOf(error).left(5);\n    if (code == sqlstate::kDeadlock) return;', False),
    ('    if (failure.State().left(2) == QLatin1String("08")) return Lost;', False),
    ('    const QString name = t.section(u\'.\', -1);\n    if (name == QLatin1String("TSp")) return;', False),
]


def planted():
    told = 0
    with tempfile.TemporaryDirectory() as work:
        for i, (line, fault, *at) in enumerate(PLANTED):
            path = os.path.join(work, f"planted{i}.cpp")
            with open(path, 'w', encoding='utf-8') as f:
                f.write("void f()\n{\n" + line + "\n}\n")
            faults = faults_of(path)
            if bool(faults) != fault:
                print(f"sqlstate-from-text: {line.strip()!r} {'was not' if fault else 'was'} told", file=sys.stderr)
                told += 1
            elif faults and (len(faults) != 1 or not faults[0].startswith(f"{path}:{3 + (at[0] if at else 0)}: ")):
                print(f"sqlstate-from-text: {line.strip()!r} told at the wrong line: {faults[0]}", file=sys.stderr)
                told += 1
    return 1 if told else 0


def main():
    if sys.argv[1:] == ['--planted']:
        return planted()
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    faults = check(sys.argv[1:])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
