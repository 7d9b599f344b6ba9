#!/usr/bin/env python3
"""Rules of the sources of src/ that the compiler does not hold by itself, each fault
told by its file and line with the mend:

  source-rules.py CHECK SRC            CHECK over every .cpp and .h under SRC (src/)
  source-rules.py CHECK SRC --planted  CHECK proved on slips planted in SRC as it is now
                                       (held in memory: nothing is written to SRC)

computer-clock   "Now" is the shop's: what the program stamps or counts by the present
                 moment or day reads ShopNow(), ShopToday() or ShopNowMSecs()
                 (platform/shopclock.h).  A read of this computer's own wall clock
                 (QDateTime::currentDateTime and its kin, QDate::currentDate,
                 QTime::currentTime, std::chrono::system_clock, time(), ComputerNowMSecs, and a
                 statement's CURRENT_TIMESTAMP, now() or 'now', SQLite's this computer's)
                 stands only at a place of COMPUTER_CLOCK_PLACES below, each with why it
                 belongs to this computer alone; a place there that no longer reads the
                 clock is told too.  Monotonic clocks (QElapsedTimer, steady_clock) give
                 elapsed times, never a moment, and are free.
clerk-input      The clerk's input is one list (platform/clerkinput.h).  Code that treats
                 his events (a function that asks IsClerksInput, IsClerksAction or
                 ShowsTheClerkAtWork: the application's actions, the offer's hold on the
                 windows beneath it, the idle timer) names every event it takes apart
                 through ClerksInputEvent, which stops the build for an event not in the
                 list: an event added to one of them alone is told here.
failure-numbers  A failure's number is written by its name of err.h's list
                 (errnum::kObjectNotSet), never as its figure: the build stops a figure
                 the list has not, this check one it has (VbError(91, ...),
                 e.Number() == 91, Err().Number = 7, case 91: in a switch on a number,
                 kObjectError + 513 outside err.h).
held-writes      A row written names rows of other tables (NamedRowColumns,
                 src/records/deleterulefaults.h): its writer holds them until it commits.
                 Every function of src/ that writes rows through the writers' engine
                 (InsertRecord, InsertRecords) or a recordset's AddNew in the master and
                 rules code holds what they name in its own body (HoldNamedRows and the
                 master writers' holdNamedMasters, GoneMasterFaults, AddHeldMasterReads,
                 NoteHeldRows), or stands in HELD_ELSEWHERE below with where its rows'
                 names are held; an entry there that writes no more is told too.
unguarded        Each column UnguardedIdColumns() leaves without a delete-check rule
                 (src/records/deleterulefaults.cpp) says how the rows it names go: every
                 statement of src/ that deletes from the table it names stands in one of
                 the sources it lists, and where it says its own rows are deleted with
                 that row, each of those sources deletes from its table.
"""
import os
import re
import sys


# ---------------------------------------------------------------- reading the sources

TOKENS = re.compile(r'//[^\n]*|/\*.*?\*/|(?<![\w])(?:u8|[uUL])?R"([^(\s"]*)\((?:.|\n)*?\)\1"'
                    r'|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.DOTALL)


def code_lines(text):
    """The text's lines with comments blanked, each twice: with its string and character
    literals as written, and with their contents blanked (quotes kept)."""
    def kept(m):
        t = m.group(0)
        return re.sub(r'[^\n]', ' ', t) if t.startswith('/') else t

    def bare(m):
        t = m.group(0)
        if t.startswith('/'):
            return re.sub(r'[^\n]', ' ', t)
        q = '"' if '"' in t[:3] or t.startswith(('R', 'u8R', 'uR', 'UR', 'LR')) else "'"
        return q + re.sub(r'[^\n]', '', t) + q if '\n' not in t else q + '\n' * t.count('\n') + q
    return TOKENS.sub(kept, text).split('\n'), TOKENS.sub(bare, text).split('\n')


_READ = {}  # the sources as read, by path: the planted checks read the tree many times


class Tree:
    """The sources under `root`, with `planted` texts (relative path: text) in place of
    theirs or beside them."""

    def __init__(self, root, planted=None):
        self.root = root
        self.planted = planted or {}
        self._lines = {}

    def paths(self):
        if ('walk', self.root) in _READ:
            return sorted(set(self.planted) | _READ[('walk', self.root)])
        found = set()
        for top, dirs, files in os.walk(self.root):
            dirs.sort()
            for name in files:
                if name.endswith(('.cpp', '.h')):
                    found.add(os.path.relpath(os.path.join(top, name), self.root))
        _READ[('walk', self.root)] = found
        return sorted(set(self.planted) | found)

    def text(self, rel):
        if rel in self.planted:
            return self.planted[rel]
        with open(os.path.join(self.root, rel), encoding='utf-8', errors='replace') as f:
            return f.read()

    def lines(self, rel):
        if rel in self.planted:
            if rel not in self._lines:
                self._lines[rel] = code_lines(self.planted[rel])
            return self._lines[rel]
        path = os.path.join(self.root, rel)
        if path not in _READ:
            _READ[path] = code_lines(self.text(rel))
        return _READ[path]

    def bare_text(self, rel):
        """The source without comments and with its literals blanked, whole."""
        store, key = (self._lines, ('bare', rel)) if rel in self.planted else (_READ, ('bare', self.root, rel))
        if key not in store:
            store[key] = '\n'.join(self.lines(rel)[1])
        return store[key]

    def per_source(self, what, rel, fn):
        """fn(rel), kept for a source as it is on the disk: a planted check reads the
        whole tree once."""
        if rel in self.planted:
            return fn(rel)
        key = (what, self.root, rel)
        if key not in _READ:
            _READ[key] = fn(rel)
        return _READ[key]

    def place(self, rel, number):
        return f"{os.path.join(self.root, rel)}:{number}"


def line_of(text, pos):
    return text.count('\n', 0, pos) + 1


def matching_brace(text, open_at):
    depth = 0
    for i in range(open_at, len(text)):
        if text[i] == '{':
            depth += 1
        elif text[i] == '}':
            depth -= 1
            if depth == 0:
                return i
    return len(text)


# ---------------------------------------------------------------- computer-clock

CLOCK_READS = re.compile(
    r'\bcurrentDateTime(?:Utc)?\b|\bcurrentM?SecsSinceEpoch\b|\bQDate\s*::\s*currentDate\b|\bQTime\s*::\s*currentTime\b'
    r'|\b(?:system_clock|utc_clock|tai_clock|gps_clock|file_clock|high_resolution_clock)\b|\bgettimeofday\b|\bftime\b'
    r'|\bCLOCK_(?:REALTIME|TAI)\w*|(?<![\w.>:])(?:std\s*::\s*)?time\s*\(\s*(?:nullptr|NULL|0|&)'
    r'|\blocaltime(?:_r)?\b|\bComputerNowMSecs\b|\bComputerMinusSteadyNSecs\b')

# The places that read this computer's clock, each with why it is this computer's
# alone: (the source under src/, what its line holds, why).  What the line holds is a
# piece of the line as written, and each place lets one line of its source read the
# clock: a second line that holds the same piece (a helper written beside it) is told.
COMPUTER_CLOCK_PLACES = [
    # The shop clock's own sources: this computer's clock is read where the shop's is
    # made of it, and nowhere else there.
    ('platform/shopclock.h', 'qint64 ComputerNowMSecs();',
     "the declaration of this computer's clock, for what belongs to this computer alone"),
    ('platform/shopclock.h', 'qint64 ComputerMinusSteadyNSecs();',
     "the declaration of this computer's clock against the steady one, which a reading of the server's starts from"),
    ('platform/shopclock.cpp', 'qint64 ComputerNowMSecs() { return QDateTime::currentMSecsSinceEpoch()',
     "this computer's clock itself, with the tests' skew"),
    ('platform/shopclock.cpp', 'qint64 ComputerMinusSteadyNSecs()',
     "the definition of this computer's clock against the steady one"),
    ('platform/shopclock.cpp', 'const qint64 computer = nanoseconds(CLOCK_REALTIME)',
     "this computer's clock read beside the steady one, which the shop's then runs by"),
    ('platform/shopclock.cpp', '    return ComputerNowMSecs();',
     "the shop's clock in single-user mode, where it is this computer's"),
    ('platform/shopclock.cpp', 'return ShopNowMSecs() - ComputerNowMSecs();',
     "the shop's clock's offset, which is its difference from this computer's"),
    ('platform/shopclock.cpp', 'SetShopClock(milliseconds, ComputerMinusSteadyNSecs())',
     "an offset set from now on, against this computer's clock as it stands"),
    ('platform/recordset_connection.cpp', 'extract(epoch from clock_timestamp())',
     "the server's clock read for the shop clock's offset: the shop's own"),
    ('platform/recordset_connection.cpp', 'const qint64 computerMinusSteadyNs = ComputerMinusSteadyNSecs();',
     "the reading of the server's clock: this computer's clock as the statements leave, for the offset it tells"),
    ('data/errlog.cpp', 'conv::DateTimeText(QDateTime::currentDateTime())',
     "this workstation's own log file, read beside its other files and the system's logs"),
    ('platform/filesystem.cpp', 'QDateTime::currentDateTimeUtc().addSecs(-kStalePartSeconds)',
     "the ages of this computer's own files, whose times its clock wrote"),
    ('sms/modem/tc35.cpp', 'return timer->elapsed(); }, [] { return QTime::currentTime(); }',
     "the time of day on the lines of the modem's log, as the computer it is plugged into keeps it"),
    ('sms/frmtol_TC35SendSM.cpp', "QTime::currentTime().toString(QStringLiteral(\"HH:mm:ss\"))",
     "the modem window's log lines, this computer's time of day"),
    ('records/progfolder.cpp', 'QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))',
     "the program folder made by the build, before any shop or server exists"),
]


# A statement's read of its database's clock: SQLite's is this computer's (and in UTC).
SQL_CLOCK_READS = re.compile(r'\b(?:current_timestamp|current_date|current_time|localtimestamp|clock_timestamp|'
                             r'statement_timestamp|transaction_timestamp|now\s*\(\s*\))|\'now\'', re.IGNORECASE)
LITERAL_TEXT = re.compile(r'"(?:\\.|[^"\\])*"')


def clock_reads(tree, rel):
    """(line number, line, what it reads) of each line of `rel` that reads a clock."""
    text = tree.text(rel)
    if not CLOCK_READS.search(tree.bare_text(rel)) and not SQL_CLOCK_READS.search(text):
        return []
    kept, bare = tree.lines(rel)
    reads = []
    for number, (line, code) in enumerate(zip(kept, bare), 1):
        m = CLOCK_READS.search(code) or next(
            (q for t in LITERAL_TEXT.findall(line) for q in [SQL_CLOCK_READS.search(t)] if q), None)
        if m:
            reads.append((number, line, m.group(0)))
    return reads


def computer_clock(tree):
    faults, used = [], {}
    for rel in tree.paths():
        for number, line, what in tree.per_source('clock', rel, lambda r: clock_reads(tree, r)):
            allowed = [i for i, (path, piece, _) in enumerate(COMPUTER_CLOCK_PLACES) if path == rel and piece in line]
            taken = [i for i in allowed if i in used]
            if allowed and not taken:
                used.update((i, number) for i in allowed)
                continue
            if taken:
                i = taken[0]
                faults.append(f"{tree.place(rel, number)}: reads this computer's clock ({what.strip()}) with a line like "
                              f"line {used[i]}, which COMPUTER_CLOCK_PLACES (tests/source-rules.py) lets read it "
                              f"({COMPUTER_CLOCK_PLACES[i][2]}); each place there lets one line read it: the shop's "
                              "\"now\" is ShopNow(), ShopToday() or ShopNowMSecs() (platform/shopclock.h); a read of "
                              "this computer's own is listed with why as a place of its own: " + line.strip())
                continue
            faults.append(f"{tree.place(rel, number)}: reads this computer's clock ({what.strip()}): the shop's "
                          "\"now\" and \"today\" are ShopNow(), ShopToday() and ShopNowMSecs() (platform/shopclock.h), "
                          "the server's in network mode; a place that belongs to this computer alone (its log, its "
                          "files' ages, the modem's log) is listed with why in COMPUTER_CLOCK_PLACES "
                          "(tests/source-rules.py): " + line.strip())
    for i, (path, piece, why) in enumerate(COMPUTER_CLOCK_PLACES):
        if i not in used:
            faults.append(f"{tree.place(path, 1)}: COMPUTER_CLOCK_PLACES (tests/source-rules.py) lets "
                          f"{piece!r} read this computer's clock ({why}), but no line of it "
                          "does: take the place out, or write the piece as the line now holds it")
    return faults


PLANTED_CLOCK = [
    # The price's stamp from this computer's clock, and other reads of it.
    ('rules/prices.cpp', 'QDateTime now = ShopNow();', 'QDateTime now = QDateTime::currentDateTime();', 0),
    ('documents/engine/docsave.cpp', '', '    const QDate today = QDate::currentDate();', 0),
    ('rules/stockmoves.cpp', '', '    const qint64 at = QDateTime::currentMSecsSinceEpoch();', 0),
    ('data/errlog.cpp', '', '    const QDateTime other = QDateTime::currentDateTime();', 0),
    ('platform/pgwire.cpp', '', '    const auto wall = std::chrono::system_clock::now();', 0),
    ('rules/billnum.cpp', '', '    const std::time_t t = time(nullptr);', 0),
    ('rules/prices.cpp', '', '    const qint64 ms = ComputerNowMSecs();', 0),
    # A helper written in the shop clock's own sources that reads this computer's clock:
    # a new read, and a copy of a line that is let read it.
    ('platform/shopclock.cpp', '', 'QDate ShopTodayToo() { return QDate::currentDate(); }', 0),
    ('platform/shopclock.cpp', '', 'qint64 ShopNowAgain() { return ComputerNowMSecs(); }', 0),
    ('platform/shopclock.cpp', '', 'qint64 ShopNowToo()\n{\n    return ComputerNowMSecs();\n}', 2),
    ('platform/shopclock.cpp', '', 'qint64 RealNs() { return nanoseconds(CLOCK_REALTIME); }', 0),
    ('platform/shopclock.h', '', 'inline QDateTime ComputerNow() { return QDateTime::currentDateTime(); }', 0),
    # A statement stamped by its database's clock: on SQLite this computer's, in UTC.
    ('rules/prices.cpp', '', '    ExecSql4MainDB(QStringLiteral("update TKhSp set KhSpDate = CURRENT_TIMESTAMP"));', 0),
    ('data/dal.cpp', '', '    const QString sql = QStringLiteral("select datetime(\'now\', \'localtime\')");', 0),
    # A place of the list that no longer reads the clock.
    ('sms/frmtol_TC35SendSM.cpp', 'QTime::currentTime().toString', 'ShopNow().time().toString', 'COMPUTER_CLOCK_PLACES'),
    ('rules/prices.cpp', '', '    const QDateTime stamp = ShopNow();', None),
    ('rules/prices.cpp', '', '    const auto t0 = std::chrono::steady_clock::now();', None),
    ('rules/prices.cpp', '', '    // not QDateTime::currentDateTime(): the shop clock', None),
    ('rules/prices.cpp', '', '    const QString what = QStringLiteral("QDateTime::currentDateTime()");', None),
    ('rules/prices.cpp', '', '    const QString note = QStringLiteral("now") + QStringLiteral("Date");', None),
    ('rules/prices.cpp', '', '    const QDateTime d = QDateTime(QDate(2026, 1, 1), QTime(12, 0, 0));', None),
]


def prove(name, check, plants, root):
    """Each plant (source, what it replaces, what it writes, what is told): "" replaced
    appends to the source (or makes it); told None: nothing, a number: faults, all at
    that many lines after the first line written, a text: one fault holding it and the
    source's name."""
    failed = 0
    for rel, old, new, told in plants:
        text = Tree(root).text(rel) if os.path.exists(os.path.join(root, rel)) else ''
        if old:
            if text.count(old) != 1:
                print(f"{name}: {old!r} does not stand once in {rel}: nothing to plant the slip in", file=sys.stderr)
                failed += 1
                continue
            text = text.replace(old, new)
        else:
            text = text.rstrip('\n') + '\n' + new + '\n' if text else new + '\n'
        faults = check(Tree(root, {rel: text}))
        if told is None:
            ok = not faults
        elif isinstance(told, int):
            at = Tree(root).place(rel, line_of(text, text.rindex(new) if not old else text.index(new)) + told) + ':'
            ok = bool(faults) and all(f.startswith(at) for f in faults)
        else:
            ok = len(faults) == 1 and told in faults[0] and rel in faults[0]
        if not ok:
            print(f"{name}: {new.strip()!r} in {rel} was not told as {told!r}; told:\n" + '\n'.join(faults), file=sys.stderr)
            failed += 1
    return failed


# ---------------------------------------------------------------- clerk-input

CLERK_ASKS = re.compile(r'\b(IsClerksInput|IsClerksAction|ShowsTheClerkAtWork)\s*\(')
EVENT_NAMED = re.compile(r'\bQEvent\s*::\s*([A-Z]\w*)\b')
NOT_A_FUNCTION = {'if', 'for', 'while', 'switch', 'catch', 'return', 'sizeof', 'decltype', 'alignof', 'noexcept'}


def function_bodies(bare, named=False):
    """(first, last) character spans of the bodies of functions and lambdas in `bare`
    (the text without comments and literals); with `named`, (first, last, name), a
    lambda's name being what stands before its parameters ("]")."""
    spans = []
    for m in re.finditer(r'\{', bare):
        before = bare[:m.start()].rstrip()
        before = re.sub(r'(\b(const|override|final|noexcept|mutable|constexpr)\b\s*|->\s*[\w:<>,\s*&]+)*$', '', before).rstrip()
        if not before.endswith(')'):
            continue
        depth, j = 0, len(before) - 1
        while j >= 0:
            if before[j] == ')':
                depth += 1
            elif before[j] == '(':
                depth -= 1
                if depth == 0:
                    break
            j -= 1
        name = re.search(r'([\w\]]+)\s*$', before[:j])
        if not name or name.group(1) in NOT_A_FUNCTION:
            continue
        span = (m.start(), matching_brace(bare, m.start()))
        spans.append(span + (name.group(1),) if named else span)
    return spans


def through_clerks_input_event(bare, pos):
    """Whether the event named at `pos` stands inside a ClerksInputEvent( ... )."""
    depth = 0
    for j in range(pos - 1, -1, -1):
        c = bare[j]
        if c == ')':
            depth += 1
        elif c == '(':
            if depth == 0:
                return re.search(r'\bClerksInputEvent\s*$', bare[:j]) is not None
            depth -= 1
        elif c in ';{}':
            return False
    return False


def clerk_input(tree):
    faults = []
    for rel in tree.paths():
        if rel == os.path.join('platform', 'clerkinput.h'):
            continue  # the list itself
        if not CLERK_ASKS.search(tree.bare_text(rel)):
            continue
        kept, bare_lines = tree.lines(rel)
        bare = tree.bare_text(rel)
        spans = function_bodies(bare)
        for ask in CLERK_ASKS.finditer(bare):
            inside = [s for s in spans if s[0] < ask.start() < s[1]]
            if not inside:
                continue
            first, last = max(inside, key=lambda s: s[0])  # the innermost: the filter itself
            for e in EVENT_NAMED.finditer(bare, first, last):
                if through_clerks_input_event(bare, e.start()):
                    continue
                number = line_of(bare, e.start())
                fault = (f"{tree.place(rel, number)}: QEvent::{e.group(1)} is taken apart in code that treats the clerk's "
                         f"input ({ask.group(1)}) but not through ClerksInputEvent: an event treated as his here alone "
                         "is not his to the application's actions, the offer's hold on the windows beneath it or the "
                         "idle timer; list it in clerkinput.h (kRows) and name it here as "
                         f"ClerksInputEvent(QEvent::{e.group(1)}): " + kept[number - 1].strip())
                if fault not in faults:
                    faults.append(fault)
    return faults


PLANTED_CLERK = [
    ('platform/msgbox.cpp', 'if (!IsClerksInput(event->type())) return false;',
     'if (!IsClerksInput(event->type()) && event->type() != QEvent::HoverMove) return false;', 0),
    ('data/idletimer.cpp', 'if (event && ShowsTheClerkAtWork(*event)) g_lastInput',
     'if (event && (ShowsTheClerkAtWork(*event) || event->type() == QEvent::HoverEnter)) g_lastInput', 0),
    ('start/tvrnapplication.cpp', 'if (event && IsClerksAction(event->type())) action.emplace();',
     'if (event && (IsClerksAction(event->type()) || event->type() == QEvent::TabletTrackingChange)) action.emplace();', 0),
    ('platform/clerkinput.cpp', 'event.type() != ClerksInputEvent(QEvent::Close)', 'event.type() != QEvent::Close', 0),
    ('data/idletimer.cpp', 'if (event && ShowsTheClerkAtWork(*event)) g_lastInput',
     'if (event && (ShowsTheClerkAtWork(*event) || event->type() == ClerksInputEvent(QEvent::Wheel))) g_lastInput', None),
]


# ---------------------------------------------------------------- failure-numbers

ERR_H = os.path.join('platform', 'err.h')


def failure_numbers(tree):
    text = tree.text(ERR_H)
    object_error = int(re.search(r'kObjectError\s*=\s*(-?\d+)', text).group(1))
    numbers = {}
    for m in re.finditer(r'X\((k\w+),\s*(kObjectError\s*\+\s*)?(-?\d+)\)', text):
        numbers[int(m.group(3)) + (object_error if m.group(2) else 0)] = m.group(1)
    return numbers


LITERAL = r'(-?\s*\d+)L?\b'
RAISED_WITH = re.compile(r'\b(VbError|Raise|Passed|Number|ErrMessageText|ErrMessageTextUnlogged|DiskFailureInOwnWords)'
                         r'\s*[({]\s*' + LITERAL)
OTHERWISE = re.compile(r'\bOfSystemError\s*\([^,()]*,\s*' + LITERAL)
A_NUMBER = r'(?:(?:\.|->)\s*Number\b(?:\s*\(\s*\))?|\b(?:number|lngNumber|errNumber|lngErrNumber)\b)'
COMPARED = re.compile(A_NUMBER + r'\s*(?:==|!=|=(?!=))\s*' + LITERAL)
COMPARED_BACK = re.compile(r'(?<![\w.])' + LITERAL + r'\s*(?:==|!=)\s*(?:[\w:]+\s*(?:\([^()]*\))?\s*)?' + A_NUMBER)
OFFSET = re.compile(r'\bkObjectError\s*\+\s*\d+')
ANY_NUMBER_WRITTEN = re.compile(r'\b(?:VbError|Raise|Passed|ErrMessageText\w*|DiskFailureInOwnWords|OfSystemError)\s*\(|'
                                r'Number\b|\bnumber\b|kObjectError')
NUMBER_SWITCH = re.compile(r'\bswitch\s*\(([^{};]*)\)\s*\{')


def failure_number_faults(tree):
    numbers = failure_numbers(tree)
    faults = []
    for rel in tree.paths():
        if rel != ERR_H:
            faults += tree.per_source('numbers', rel, lambda r: numbers_written(tree, r, numbers))
    return faults


def numbers_written(tree, rel, numbers):
    """The faults of the figures `rel` writes for failure numbers."""
    faults = []

    def tell(number, figure, line):
        value = int(figure.replace(' ', ''))
        name = numbers.get(value)
        mend = f"write errnum::{name}" if name else "write the name of err.h's list it stands for"
        faults.append(f"{tree.place(rel, number)}: the failure number {value} written as a figure: {mend} "
                      "(platform/err.h), so that the list's check of its numbers sees every number raised or "
                      "compared: " + line.strip())

    if not ANY_NUMBER_WRITTEN.search(tree.bare_text(rel)):
        return faults
    kept, bare_lines = tree.lines(rel)
    for number, (line, code) in enumerate(zip(kept, bare_lines), 1):
        for pattern in (RAISED_WITH, OTHERWISE, COMPARED, COMPARED_BACK):
            for m in pattern.finditer(code):
                figure = m.group(m.lastindex)
                if int(figure.replace(' ', '')) != 0:
                    tell(number, figure, line)
        if OFFSET.search(code):
            faults.append(f"{tree.place(rel, number)}: a number of the program's own written as kObjectError plus "
                          "its offset: give it its name in err.h's list and write the name: " + line.strip())
    bare = '\n'.join(bare_lines)
    for s in NUMBER_SWITCH.finditer(bare):
        if not re.search(r'[Nn]umber\b|Number\s*\(', s.group(1)):
            continue
        end = matching_brace(bare, s.end() - 1)
        for c in re.finditer(r'\bcase\s+' + LITERAL + r'\s*:', bare[s.end():end]):
            at = line_of(bare, s.end() + c.start())
            tell(at, c.group(1), kept[at - 1])
    return faults


PLANTED_NUMBERS = [
    ('platform/listview.cpp', 'VbError(errnum::kKeyNotUnique,', 'VbError(35602,', 0),
    ('master/engine/masterentry.cpp', 'e.Number() == errnum::kObjectNotSet', 'e.Number() == 91', 0),
    ('rules/opening.cpp', 'if (e.Number() == errnum::kAlreadyReported) return;',
     'if (e.Number() == errnum::kObjectError + 513) return;', 0),
    ('data/dal.cpp', 'if (Err().Number == errnum::kConnectionLost) {', 'if (514 == Err().Number) {', 0),
    ('platform/err.cpp', 'Err().Number = errnum::kUnknown;\n        Err().Description = QString();',
     'Err().Number = 440;\n        Err().Description = QString();', 0),
    ('data/errlog.cpp', 'case errnum::kDiskFull:', 'case 61:', 0),
    ('platform/err.cpp', 'Err().Number = errnum::kUnknown;\n        Err().Description = QString();',
     'Err().Number = 0;\n        Err().Description = QString();', None),
    ('master/quickpartner.cpp', 'v.Number(QStringLiteral("chkDefUseKhSpDj")) != 0',
     'v.Number(QStringLiteral("chkDefUseKhSpDj")) != 0 && 3 > 2', None),
]


# ---------------------------------------------------------------- held-writes

WRITES_ROWS = re.compile(r'\b(InsertRecords?)\s*\(|(?:->|\.)\s*(AddNew)\s*\(\s*\)')
HOLDS = re.compile(r'\b(HoldNamedRows|holdNamedMasters|GoneMasterFaults|AddHeldMasterReads|NoteHeldRows)\s*\(')
# Where AddNew writes rows that name others: the master data and its rules.
ADDNEW_DIRS = ('master/', 'rules/')
# The writers' engine itself.
WRITER_ENGINE = {os.path.join('records', 'writer.cpp'), os.path.join('records', 'writer.h')}

_DOC_SAVE = ("a document's header or line: the document's save holds what they name before it writes them "
             "(goneFaults, src/documents/engine/docsave.cpp)")
_SETTLEMENT = ("a settlement's header or line: its save holds what they name "
               "(settlementMasterFaults, src/documents/settlement/settlementsave.cpp)")
_OPENING = ("an opening's rows: written under the whole-database gate (MainTransaction::Work::WholeDatabase), "
            "which keeps every delete out until it ends")
# (source, function): where the rows it writes have what they name held.
HELD_ELSEWHERE = {
    ('records/docdraft.cpp', 'WriteDocHeader'): _DOC_SAVE,
    ('records/docdraft.cpp', 'WriteDocLine'): _DOC_SAVE,
    ('records/docdraft.cpp', 'WriteDocLines'): _DOC_SAVE,
    ('records/doc_writers_other.cpp', 'TQtszd_Addnew'): _DOC_SAVE,
    ('records/doc_writers_retail.cpp', 'TLsxsd_Addnew'): _DOC_SAVE,
    ('records/doc_writers_retail.cpp', 'TLsxsdMx_Addnew'): _DOC_SAVE,
    ('records/doc_writers_retail.cpp', 'TLsthd_Addnew'): _DOC_SAVE,
    ('records/doc_writers_retail.cpp', 'TLsthdMx_Addnew'): _DOC_SAVE,
    ('records/doc_writers_sales.cpp', 'TPfxsd_Addnew'): _DOC_SAVE,
    ('records/doc_writers_sales.cpp', 'TPfxsdMx_Addnew'): _DOC_SAVE,
    ('records/doc_writers_sales.cpp', 'TXsdd_Addnew'): _DOC_SAVE,
    ('records/doc_writers_sales.cpp', 'TXsddMx_Addnew'): _DOC_SAVE,
    ('records/doc_writers_sales.cpp', 'TPfthd_Addnew'): _DOC_SAVE,
    ('records/doc_writers_sales.cpp', 'TPfthdMx_Addnew'): _DOC_SAVE,
    ('records/doc_writers_sales.cpp', 'TXsbjd_Addnew'): _DOC_SAVE,
    ('records/doc_writers_sales.cpp', 'TXsbjdMx_Addnew'): _DOC_SAVE,
    ('records/doc_writers_purchase.cpp', 'TCgjhd_Addnew'): _DOC_SAVE,
    ('records/doc_writers_purchase.cpp', 'TCgjhdMx_Addnew'): _DOC_SAVE,
    ('records/doc_writers_purchase.cpp', 'TCgdd_Addnew'): _DOC_SAVE,
    ('records/doc_writers_purchase.cpp', 'TCgddMx_Addnew'): _DOC_SAVE,
    ('records/doc_writers_purchase.cpp', 'TCgthd_Addnew'): _DOC_SAVE,
    ('records/doc_writers_purchase.cpp', 'TCgthdMx_Addnew'): _DOC_SAVE,
    ('records/doc_writers_stock.cpp', 'TDkd_Addnew'): _DOC_SAVE,
    ('records/doc_writers_stock.cpp', 'TDkdMx_Addnew'): _DOC_SAVE,
    ('records/doc_writers_stock.cpp', 'TTjd_Addnew'): _DOC_SAVE,
    ('records/doc_writers_stock.cpp', 'TTjdMx_Addnew'): _DOC_SAVE,
    ('records/doc_writers_stock.cpp', 'TQtccd_Addnew'): _DOC_SAVE,
    ('records/doc_writers_stock.cpp', 'TQtccdMx_Addnew'): _DOC_SAVE,
    ('records/doc_writers_stock.cpp', 'TQtjcd_Addnew'): _DOC_SAVE,
    ('records/doc_writers_stock.cpp', 'TQtjcdMx_Addnew'): _DOC_SAVE,
    ('records/doc_writers_stock.cpp', 'TSpzzd_Addnew'): _DOC_SAVE,
    ('records/doc_writers_stock.cpp', 'TSpzzdMx_Addnew'): _DOC_SAVE,
    ('records/doc_writers_stock.cpp', 'TSpcld_Addnew'): _DOC_SAVE,
    ('records/doc_writers_stock.cpp', 'TSpcldMx_Addnew'): _DOC_SAVE,
    ('records/doc_writers_stocktake.cpp', 'TFqpdd_Addnew'): _DOC_SAVE,
    ('records/doc_writers_stocktake.cpp', 'TFqpddMx_Addnew'): _DOC_SAVE,
    ('records/doc_writers_stocktake.cpp', 'TPdhzd_Addnew'): _DOC_SAVE,
    ('records/doc_writers_stocktake.cpp', 'TPdhzdMx_Addnew'): _DOC_SAVE,
    ('records/doc_writers_stocktake.cpp', 'TPdhzdMissMx_Addnew'):
        "one missed line, called by no save: the summary's save writes its missed goods through "
        "TPdhzdMissMxs_Addnew, which holds what they name",
    ('records/doc_writers_stocktake.cpp', 'TPdhzdFqpddList_Addnew'):
        "a summary's zone: the summary's save closes each zone it names in the update that holds it (PdhzdInTransaction)",
    ('records/doc_writers_stocktake.cpp', 'TPdhzdFqpddLists_Addnew'):
        "a summary's zones: the summary's save closes each zone it names in the update that holds it (PdhzdInTransaction)",
    ('records/doc_writers_settlements.cpp', 'TCgjhjsd_Addnew'): _SETTLEMENT,
    ('records/doc_writers_settlements.cpp', 'TCgjhjsdMx_Addnew'): _SETTLEMENT,
    ('records/doc_writers_settlements.cpp', 'TCgthjsd_Addnew'): _SETTLEMENT,
    ('records/doc_writers_settlements.cpp', 'TCgthjsdMx_Addnew'): _SETTLEMENT,
    ('records/doc_writers_settlements.cpp', 'TPfxsjsd_Addnew'): _SETTLEMENT,
    ('records/doc_writers_settlements.cpp', 'TPfxsjsdMx_Addnew'): _SETTLEMENT,
    ('records/doc_writers_settlements.cpp', 'TPfthjsd_Addnew'): _SETTLEMENT,
    ('records/doc_writers_settlements.cpp', 'TPfthjsdMx_Addnew'): _SETTLEMENT,
    ('records/doc_writers_opening.cpp', 'TSzqc_Addnew'): _OPENING,
    ('records/doc_writers_opening.cpp', 'TSzqcMx_Addnew'): _OPENING,
    ('records/doc_writers_opening.cpp', 'TSzqcMxs_Addnew'): _OPENING,
    ('records/doc_writers_opening.cpp', 'TSzqcCw_Addnew'): _OPENING,
    ('records/doc_writers_opening.cpp', 'TSzqcCws_Addnew'): _OPENING,
    ('rules/mrzsz.cpp', 'save'): "a remembered choice in the configuration store (TMrzsz), which names no row",
    ('records/master_writers.cpp', 'AgreedPrices_Addnew'):
        "a partner's agreed prices: a document's save holds its partner and locks its goods; a category's copy "
        "holds the other customers in the read that lists them (syncCategory, src/rules/prices.cpp)",
}


def row_writes(tree, rel):
    """(function, line) of each write of rows in `rel` through the writers' engine or
    AddNew, with whether that function's body holds what they name."""
    if rel in WRITER_ENGINE or not rel.endswith('.cpp'):
        return []
    text = tree.text(rel)
    if 'InsertRecord' not in text and 'AddNew' not in text:
        return []
    bare = tree.bare_text(rel)
    spans = function_bodies(bare, named=True)
    found = []
    for m in WRITES_ROWS.finditer(bare):
        if m.group(2) and not rel.replace(os.sep, '/').startswith(ADDNEW_DIRS):
            continue
        around = [sp for sp in spans if sp[0] < m.start() < sp[1]]
        if not around:
            continue  # a declaration
        outer = min(around, key=lambda sp: sp[0])
        found.append((outer[2], line_of(bare, m.start()), bool(HOLDS.search(bare, outer[0], outer[1]))))
    return found


def held_writes(tree):
    faults = []
    listed_used = set()
    for rel in tree.paths():
        for function, number, holds in tree.per_source('held-writes', rel, lambda r: row_writes(tree, r)):
            key = (rel.replace(os.sep, '/'), function)
            if key in HELD_ELSEWHERE:
                listed_used.add(key)
                continue
            if holds:
                continue
            faults.append(f"{tree.place(rel, number)}: {function} writes rows without holding the rows they name: a row "
                          "deleted meanwhile at another workstation stays named, and the next row that takes its id "
                          "inherits it; hold them in the write's transaction after the write (HoldNamedRows, "
                          "src/records/master_writers.h), or list the function in HELD_ELSEWHERE "
                          "(tests/source-rules.py) with where they are held")
    for (rel, function), _ in HELD_ELSEWHERE.items():
        if (rel, function) not in listed_used:
            faults.append(f"{tree.place(rel, 1)}: HELD_ELSEWHERE (tests/source-rules.py) lists {function}, which writes "
                          "no rows there any more; take it out")
    return faults


PLANTED_HELD = [
    # The summary's missed goods written without their hold; a role's member likewise.
    ('records/doc_writers_stocktake.cpp', '    HoldNamedRows(QStringLiteral("TPdhzdMissMx"), cols);\n', '',
     'TPdhzdMissMxs_Addnew writes rows without holding'),
    ('rules/permissions.cpp', 'HoldNamedRows(QStringLiteral("TJsCzy")', 'std::vector<WriterCols>(QStringLiteral("TJsCzy")',
     'AddJsCzy writes rows without holding'),
    # A new writer of a master table, in the master code.
    ('master/newwriter.cpp', '',
     'double AddTSpKcLimitRow(long sp, long ck) { return InsertRecord(QStringLiteral("TSpKcLimit"), {{QStringLiteral("SpKcLimitSpId"), qlonglong(sp), {}}}); }',
     'AddTSpKcLimitRow writes rows without holding'),
]


# ---------------------------------------------------------------- unguarded

UNGUARDED_CPP = os.path.join('records', 'deleterulefaults.cpp')
UNGUARDED_ROW = re.compile(r'\{\s*"(\w+)",\s*"(\w+)",\s*"(\w+)",\s*(?:UnguardedBecause::)?(\w+),\s*"([^"]*)",\s*"')
DELETE_FROM = re.compile(r'"\s*delete\s+from\s+(\w+)\b([^"]*)"?', re.IGNORECASE)


def deletes_in(tree, rel):
    """(table, the rest of the literal, line) of each statement literal of `rel` that
    deletes from a table it names; and whether it builds statements from "delete from "
    and a table's name held apart (a list of tables emptied)."""
    found, generic = [], False
    if not re.search(r'delete\s+from', tree.text(rel), re.IGNORECASE):
        return found, generic
    kept, _ = tree.lines(rel)
    for number, line in enumerate(kept, 1):
        for m in DELETE_FROM.finditer(line):
            found.append((m.group(1), m.group(2), number))
        if re.search(r'"\s*delete\s+from\s+"', line, re.IGNORECASE):
            generic = True
    return found, generic


def unguarded(tree):
    faults = []
    kept, _ = tree.lines(UNGUARDED_CPP)
    text = '\n'.join(kept)
    rows = [(m, line_of(text, m.start())) for m in UNGUARDED_ROW.finditer(text)]
    if not rows:
        return [f"{tree.place(UNGUARDED_CPP, 1)}: no row of UnguardedIdColumns() read: write each as "
                '{"table", "column", "named table", UnguardedBecause::..., "sources", "reason"}']
    deletes = {rel: deletes_in(tree, rel) for rel in tree.paths()}
    for m, number in rows:
        table, column, named, because, sources = m.groups()
        listed = sources.split()
        here = f"{tree.place(UNGUARDED_CPP, number)}: {table}.{column}"
        for rel in listed:
            if not rel.startswith('src/') or rel[4:] not in deletes:
                faults.append(f"{here} names {rel}, which is no source of src/: name the sources that delete the rows")
        for rel, (found, _) in deletes.items():
            for t, _, at in found:
                if t.lower() == named.lower() and 'src/' + rel not in listed:
                    faults.append(f"{tree.place(rel, at)}: deletes rows of {named}, which {table}.{column} names by id "
                                  f"with no delete-check rule; UnguardedIdColumns() ({tree.place(UNGUARDED_CPP, number)}) "
                                  "names the sources that delete them and says how its rows go then, this one not: "
                                  "where this delete keeps what that row says, name this source there; else guard the "
                                  "column with a rule (DeleteCheckRules(), src/data/deletecheckrules.cpp)")
        if because != 'DeletedWithTheRow':
            continue
        for rel in listed:
            found, generic = deletes.get(rel[4:], ([], False))
            own = [x for x in found if x[0].lower() == table.lower() and
                   (x[1].strip() == '' or re.match(r'\s*where\s+' + column + r'\b', x[1], re.IGNORECASE))]
            held_apart = generic and f'"{table}"' in tree.text(rel[4:])
            if not own and not held_apart:
                faults.append(f"{here} is said to be deleted with the {named} row it names by {rel}, which has no "
                              f"statement deleting from {table} by {column}: write it there, or say how the rows go")
    return faults


PLANTED_UNGUARDED = [
    # The rates no longer deleted with the salesman, the keywords with their category:
    # told at the list's row that says they are.
    ('master/frmyw_Ywy.cpp', 'ExecSql4MainDB(QStringLiteral("delete from TYwySpBonusRate where YwySpBonusRateYwyId=") + id) &&',
     'true &&', 'deleted with the TYwy row it names by src/master/frmyw_Ywy.cpp'),
    ('master/engine/codedtree.cpp', '{QStringLiteral("delete from TSplbKey where SplbKeySplbId=")}', '{}',
     'deleted with the TSplb row it names by src/master/engine/codedtree.cpp'),
    # An opening deleted by a window of its own, leaving its stock rows and the next
    # one's link to a gone row; a sales cost item deleted where none is.
    ('admin/frmxt_Szqc_View.cpp', '',
     'bool DeleteOneOpening() { return ExecSql4MainDB(QStringLiteral("delete from TSzqc where SzqcId=3")); }', 0),
    ('master/costitems.cpp', '', 'bool f() { return ExecSql4MainDB(QStringLiteral("Delete From TXscbxm where XscbxmId=1")); }', 0),
    ('master/frmyw_Ywy.cpp', 'delete from TYwy where YwyId=', 'delete from TYwy where YwyId = ', None),
]


# ----------------------------------------------------------------

CHECKS = {
    'computer-clock': (computer_clock, PLANTED_CLOCK),
    'clerk-input': (clerk_input, PLANTED_CLERK),
    'failure-numbers': (failure_number_faults, PLANTED_NUMBERS),
    'unguarded': (unguarded, PLANTED_UNGUARDED),
    'held-writes': (held_writes, PLANTED_HELD),
}


def main():
    args = sys.argv[1:]
    planted = '--planted' in args
    args = [a for a in args if a != '--planted']
    if len(args) != 2 or args[0] not in CHECKS:
        print(__doc__, file=sys.stderr)
        return 2
    check, plants = CHECKS[args[0]]
    root = args[1]
    if planted:
        # The tree as it is must pass first: a slip is then told for itself.
        if check(Tree(root)):
            print(f"{args[0]}: the sources as they are are told already; run the check without --planted", file=sys.stderr)
            return 1
        return 1 if prove(args[0], check, plants, root) else 0
    faults = check(Tree(root))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
