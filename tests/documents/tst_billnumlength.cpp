// A bill number longer than its box takes: every kind's number box takes 50 characters,
// and a save handed a longer one (100,000 characters) refuses it with a clear fault and
// stores nothing, on both engines; PostgreSQL would otherwise refuse the index key with
// a raw error.  The masters' indexed texts are bounded the same way.
#include "stockkindsfixture.h"
#include "found.h"
#include "data/globals.h"
#include "documents/engine/docsave.h"
#include "documents/settlement/settlementkind.h"
#include "documents/settlement/settlementsave.h"
#include "master/dictionaries.h"
#include "master/engine/masterentry.h"
#include "master/frmyw_Sp_New.h"
#include "master/frmyw_Ywy.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "platform/widgets.h"
#include "records/writer.h"
#include "rules/textlimit.h"

using namespace stockkindsfx;
using rebuildfx::Feb;

namespace {
const QString kLong(100000, u'号');
const QString kFault = QStringLiteral("“单号”不能超过50个字符；");

double headRows(const DocKind& k) { return Num(QStringLiteral("select count(*) from ") + k.HeadTable()); }
} // namespace

class TestBillNumLength : public QObject {
    Q_OBJECT
private:
    void prepare()
    {
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        rebuildfx::Master();
        rebuildfx::Openings();
        PinWriterClock(Feb(12, 9, 0, 0));
    }

private slots:
    void init() { MsgBoxResponder::Clear(); }

    // Every kind's windowless save: the document kinds' and the settlements'.
    void everyKindRefusesALongNumber_data() { testsupport::AddEngineRows(); }
    void everyKindRefusesALongNumber()
    {
        testsupport::ProgramFolder pf;
        prepare();
        int kinds = 0;
        for (const DocKind& k : DocKinds()) {
            const QString code = k.Code();
            DocSaveOutcome out;
            if (FindSettlementKind(code)) {
                SettlementDraft d;
                d.header.num = kLong;
                d.header.partnerId = k.partner == DocPartner::Customer ? 401 : 301;
                d.header.wayId = 1;
                d.header.ywyId = 1;
                d.header.date = Feb(12);
                d.lines = {{}};
                out = SaveSettlement(k, d);
            } else {
                Doc doc;
                doc.num = kLong;
                doc.date = Feb(12);
                doc.lines = {{21, 1}};
                out = SaveNewDocument(StockKindRow(k), KindDraft(k, doc), true);
            }
            QVERIFY2(!out.saved, qPrintable(code));
            QCOMPARE(int(out.refusal.kind), int(DocRefusalKind::Faults));
            QVERIFY2(out.refusal.text.contains(kFault), qPrintable(code + u' ' + out.refusal.text.left(300)));
            QCOMPARE(headRows(k), 0.0);
            ++kinds;
        }
        QCOMPARE(kinds, int(DocKinds().size()));
        // Refused as input: no failure was reported or shown.
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));

        // A number of 50 characters is stored as typed.
        const DocKind& k = testsupport::Found(FindDocKind(QStringLiteral("Cgjhd")), QStringLiteral("Cgjhd"));
        Doc doc;
        doc.num = kLong.left(kIndexedTextMaxLength);
        doc.date = Feb(12);
        doc.lines = {{21, 1}};
        QVERIFY(SaveNewDocument(StockKindRow(k), KindDraft(k, doc), true).saved);
        QCOMPARE(testsupport::Value("select CgjhdNum from TCgjhd").toString(), doc.num);
    }

    // The number box of every kind's New form takes 50 characters.
    void everyNumberBoxIsBounded_data() { testsupport::AddEngineRows(); }
    void everyNumberBoxIsBounded()
    {
        testsupport::ProgramFolder pf;
        prepare();
        QStringList seen;
        for (const DocKind& k : DocKinds()) {
            const QString name = QString::fromLatin1(k.formNew);
            if (name.isEmpty() || !formregistry::IsRegistered(name)) continue;
            std::unique_ptr<QWidget> f(formregistry::Create(name));
            QVERIFY2(f, qPrintable(name));
            auto* num = f->findChild<TextBox*>(QStringLiteral("txtNum"));
            QVERIFY2(num, qPrintable(name));
            QCOMPARE(num->MaxLength(), kIndexedTextMaxLength);
            num->setText(kLong);
            QCOMPARE(num->Text().size(), kIndexedTextMaxLength);
            seen << name;
        }
        QVERIFY2(seen.size() >= 17, qPrintable(seen.join(u',')));
    }

    // The masters: the numbers of the dictionaries and the salesmen, the goods'
    // barcode, each bounded in its box and among its save's faults.
    void masterTextsAreBounded_data() { testsupport::AddEngineRows(); }
    void masterTextsAreBounded()
    {
        testsupport::ProgramFolder pf;
        prepare();
        std::vector<masterentry::EntryDef> defs;
        for (const DictKind& d : DictKinds()) defs.push_back(DictEntryDef(d, masterentry::EntryMode::New));
        defs.push_back(YwyEntryDef(masterentry::EntryMode::New));
        for (const masterentry::EntryDef& def : defs) {
            masterentry::EntryValues v;
            bool bounded = false;
            for (const masterentry::EntryField& f : def.fields) {
                v.SetText(f.control, f.control == QLatin1String("txtNum") ? kLong : QStringLiteral("一"));
                if (f.control == QLatin1String("txtNum")) bounded = f.maxLength == kIndexedTextMaxLength;
            }
            QVERIFY2(bounded, qPrintable(def.table));
            const QStringList faults = masterentry::CheckEntryFaults(def, masterentry::EntryMode::New, v, 0, {});
            QVERIFY2(faults.contains(QStringLiteral("“编号”不能超过50个字符；")), qPrintable(def.table + u' ' + faults.join(u'|')));
        }
        frmyw_Sp_New sp;
        for (const char* box : {"txtTm", "txtNum", "txtName"}) {
            auto* t = sp.findChild<TextBox*>(QString::fromLatin1(box));
            QVERIFY2(t, box);
            QCOMPARE(t->MaxLength(), kIndexedTextMaxLength);
        }
    }
};

TVRN_TEST_MAIN(TestBillNumLength)
#include "tst_billnumlength.moc"
