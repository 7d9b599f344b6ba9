// The parameter set, the linked master-record rows, the template files and the
// layout engine's binding and pagination, without a database.
#include "testsupport.h"
#include "found.h"
#include "data/globals.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include "printing/deftemplates.h"
#include "printing/layout/layout.h"
#include "printing/layout/printfonts.h"
#include "printing/paramset.h"
#include "printing/rptfiles.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QSet>
#include <QFontDatabase>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Reads through a clone, so the position of the caller's recordset is left as it was. A test can
// therefore call this in the middle of its own walk.
QStringList column(RecordsetPtr rs, const char* field)
{
    QStringList out;
    RecordsetPtr v = rs->Clone();
    for (v->MoveFirst(); !v->IsEOF(); v->MoveNext()) out << v->Fields(QString::fromLatin1(field)).Str();
    return out;
}

// QVERIFY in a helper returns from the helper alone: the test is marked as failed but goes on. The
// file is closed when f goes out of scope, so its bytes are on disk for the next reader.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
// A file that cannot be opened reads as empty, the same as an empty file; tests that care about
// the difference check that it exists.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The smallest template the lookups accept. The tag names come in mixed letters, and the header
// section stands second, so it has to be found by its name and not by its place. headerTag goes
// inside that section, extra after the sections.
QByteArray xmlTemplate(const QString& name, const QString& headerTag, const QString& extra = QString())
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Layout><Report><name>") + name +
            QStringLiteral("</name><Sections><Section><Name>Detail</Name></Section><Section><NAME>header</NAME>") +
            headerTag + QStringLiteral("</Section></Sections>") + extra + QStringLiteral("</Report></Layout>"))
        .toUtf8();
}

// A header recordset of one row with the given columns.
RecordsetPtr headerRow(const QVariantMap& values)
{
    // The columns are the map's keys, in their sorted order. The row has to be completed by Update
    // before the move back to it, which leaves it current for the code under test.
    RecordsetPtr rs = Recordset::CreateDisconnected(values.keys());
    rs->AddNew();
    for (auto it = values.begin(); it != values.end(); ++it) rs->SetValue(it.key(), it.value());
    rs->Update();
    rs->MoveFirst();
    return rs;
}

// Gives each column the linked rows can ask for, with its own name plus "-v" as the value. That is
// 18 for the supplier, 19 for the customer with KhXyd, 4 for the salesman and 2 for each of the
// other eleven, 63 in all.
QVariantMap allLinkedColumns()
{
    QVariantMap m;
    for (const char* stem : {"Gys", "Kh"})
        for (const char* f : {"Num", "Name", "Qc", "Tel", "Fax", "Mobile", "Adr", "Yb", "Lxr", "Email", "Web", "QQ", "Msn",
                              "Alibaba", "Bank", "BankNum", "Sh", "Bz"})
            m.insert(QString::fromLatin1(stem) + QString::fromLatin1(f), QString::fromLatin1(stem) + QString::fromLatin1(f) + "-v");
    m.insert("KhXyd", 0.0);
    for (const char* k : {"Ck", "Jsfs", "Yhfs", "Zffs", "Qtccyy", "Qtjcyy", "Tjyy", "Czy", "Ddzt", "Fqpddzt", "Szxm", "Ywy"}) {
        m.insert(QString::fromLatin1(k) + "Num", QString::fromLatin1(k) + "Num-v");
        m.insert(QString::fromLatin1(k) + "Name", QString::fromLatin1(k) + "Name-v");
    }
    m.insert("YwyTel", "t");
    m.insert("YwyAdr", "a");
    return m;
}

// The texts a laid-out page shows, in order.
QStringList pageTexts(const layout::Document& d, int page)
{
    // Lines, boxes and empty texts are left out, so a control that stayed empty does not appear in
    // the expected lists.
    QStringList out;
    for (const layout::Item& it : d.pages[size_t(page)])
        if (it.kind == layout::Item::Text && !it.text.isEmpty()) out << it.text;
    return out;
}

// Makes a control 3000 wide and 300 high. Callers stack several in a section by raising top by
// 300; the parameter, field and format stay empty unless the caller sets them.
layout::Control ctl(layout::ControlKind kind, const QString& name, const QString& text, int top = 0)
{
    layout::Control c;
    c.kind = kind;
    c.name = name;
    c.text = text;
    c.rect = QRect(0, top, 3000, 300);
    return c;
}

} // namespace

// These tests work on recordsets made in memory and on files in temporary folders. The company
// data are globals read when a parameter set is made, so each test sets the ones it checks before
// calling NewRptParaRs.
class TestPrinting : public QObject {
    Q_OBJECT
private slots:
    void init() { MsgBoxResponder::Clear(); }

    // Checks the 17 rows each parameter set starts with: their names and order, the captions, the
    // type and the value column in use. The other tests rely on this count when they look for the
    // first added row at position 17.
    void companyRows()
    {
        testsupport::ProgramFolder home;
        pstrGsName = QStringLiteral("本公司");
        pstrFax = QString();
        pstrRptWz = QStringLiteral("谢谢惠顾");
        RecordsetPtr a = NewRptParaRs();
        QCOMPARE(a->RecordCount(), 17);
        QCOMPARE(column(a, "ParaName"),
                 QStringList({"pstrGsName", "pstrGsQc", "pstrGsTel", "pstrFax", "pstrMobile", "pstrAdr", "pstrYb", "pstrLxr",
                              "pstrEmail", "pstrWeb", "pstrQQ", "pstrMsn", "pstrAlibaba", "pstrBank", "pstrBankNum", "pstrSh",
                              "pstrRptWz"}));
        QCOMPARE(column(a, "ParaCaption").first(), QStringLiteral("本公司.名称"));
        QCOMPARE(column(a, "ParaCaption").at(12), QStringLiteral("本公司.阿里巴巴账号"));
        QCOMPARE(column(a, "ParaCaption").last(), QStringLiteral("报表尾注"));
        const QStringList types = column(a, "ParaDataType"), typeCaptions = column(a, "ParaDataTypeCaption");
        // A set of the types is compared, so one row of another type would show as a second
        // member.
        QCOMPARE(QSet<QString>(types.begin(), types.end()), QSet<QString>({"202"}));
        QCOMPARE(QSet<QString>(typeCaptions.begin(), typeCaptions.end()), QSet<QString>({"字符串"}));
        // A row keeps its value in the column for its type and leaves the other three Null. These
        // are all texts, so just the string column is filled, even for the blank fax.
        for (a->MoveFirst(); !a->IsEOF(); a->MoveNext()) {
            QVERIFY(a->Fields("ParaDoubleValue").IsNull());
            QVERIFY(a->Fields("ParaBigIntValue").IsNull());
            QVERIFY(a->Fields("ParaDatetimeValue").IsNull());
            QVERIFY(!a->Fields("ParaStringValue").IsNull());  // blank data give empty texts
        }
        // The name is asked for in capitals while the row is called pstrFax: lookups ignore the
        // case of letters.
        QCOMPARE(testsupport::Found(FindRptPara(*a, "PSTRFAX"), "PSTRFAX").value.toString(), QString());
        // A later change shows in the next set only; sets are independent.
        pstrGsName = QStringLiteral("新名称");
        RecordsetPtr b = NewRptParaRs();
        // The row goes into b alone; a must still have 17 rows afterwards.
        AddRptPara(*b, "Jls", "报表.记录数", paratype::Double, 3.0);
        QCOMPARE(testsupport::Found(FindRptPara(*a, "pstrGsName"), "pstrGsName").value.toString(), QStringLiteral("本公司"));
        QCOMPARE(testsupport::Found(FindRptPara(*b, "pstrGsName"), "pstrGsName").value.toString(), QStringLiteral("新名称"));
        QCOMPARE(a->RecordCount(), 17);
        QCOMPARE(b->RecordCount(), 18);

        // The field set starts with its three columns and no rows; unlike the parameter set it has
        // no company part.
        RecordsetPtr f = NewRptFieldsRs();
        QCOMPARE(f->FieldCount(), 3);
        QCOMPARE(f->RecordCount(), 0);
    }

    // FindRptPara, which searches a recordset, and ParaLookup, built once from a recordset for the
    // layout engine, have to follow the same rules, so the same names are asked of both.
    void lookupRules()
    {
        testsupport::ProgramFolder home;
        pstrGsName = QStringLiteral("本公司");
        RecordsetPtr p = NewRptParaRs();
        AddRptPara(*p, "PSTRGSNAME", "x", paratype::String, "冒名");  // the company row before it wins
        AddRptPara(*p, "Odd", "x", 7, "never");                          // an unknown type is never printed
        // A row whose value is Null is found and gives a Null value. That differs from Odd, where
        // nothing is found at all.
        AddRptPara(*p, "Amount", "x", paratype::Double, QVariant());    // Null kept
        AddRptPara(*p, "Long", "x", paratype::String, QString(300, u'长'));  // values are never cut
        QCOMPARE(testsupport::Found(FindRptPara(*p, "pstrgsname"), "pstrgsname").value.toString(), QStringLiteral("本公司"));
        QVERIFY(!FindRptPara(*p, "Odd"));
        QVERIFY(testsupport::Found(FindRptPara(*p, "Amount"), "Amount").value.isNull());
        QCOMPARE(testsupport::Found(FindRptPara(*p, "long"), "long").value.toString().size(), 300);
        const ParaLookup l(p.get());
        QCOMPARE(l.Find("PSTRGSNAME")->value.toString(), QStringLiteral("本公司"));
        QVERIFY(!l.Find("odd"));
        // Null prints as an empty text, not as 0.
        QCOMPARE(PrintValueText(l.Find("amount")->value), QString());
    }

    void valueTexts_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        // Ids are doubles: thirteen digits must come out whole, without an exponent or decimals.
        QTest::newRow("whole id") << QVariant(1000000000001.0) << "" << "1000000000001";
        QTest::newRow("fraction") << QVariant(12.5) << "" << "12.5";
        QTest::newRow("pattern") << QVariant(1234.5) << "#,##0.00" << "1,234.50";
        QTest::newRow("two places") << QVariant(3.0) << "0.00" << "3.00";
        // Without a pattern a date-time prints in full, seconds included; with one, just the parts
        // the pattern names.
        QTest::newRow("date-time") << QVariant(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))) << "" << "2026-03-04 05:06:07";
        QTest::newRow("date pattern") << QVariant(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))) << "yyyy-MM-dd" << "2026-03-04";
        // A number pattern does not turn Null into 0.00.
        QTest::newRow("null") << QVariant() << "0.00" << "";
        QTest::newRow("text") << QVariant("甲") << "" << "甲";
    }
    void valueTexts()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(QString, text);
        QCOMPARE(PrintValueText(value, format), text);
    }

    // The list says which master records to add, while the order of the rows is the function's
    // own: the receipt's list names Ck after Ywy, yet CkNum comes second.
    void linkedRecords_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("firstNames");  // the first row of each kind appended, in order
        QTest::addColumn<int>("rows");
        // 19 rows for the customer, 4 for the salesman and 2 each for delivery, user and state
        // make 29. Ddzt is listed second and comes last.
        QTest::newRow("fixed order") << "Kh,Ddzt,Yhfs,Ywy,Czy" << QStringList{"KhNum", "YhfsNum", "YwyNum", "CzyNum", "DdztNum"} << 29;
        QTest::newRow("small letters") << "gys" << QStringList{"GysNum"} << 18;
        // Names are not trimmed: " Ywy" with its leading space matches nothing, so just the
        // customer's 19 rows are added.
        QTest::newRow("space after comma") << "Kh, Ywy" << QStringList{"KhNum"} << 19;
        // Naming a kind twice adds its rows once.
        QTest::newRow("named twice") << "Kh,Kh" << QStringList{"KhNum"} << 19;
        QTest::newRow("empty") << "" << QStringList{} << 0;
        // A name has to match as a whole; beginning with Kh or Ck is not enough.
        QTest::newRow("not whole") << "Khx,Ckk" << QStringList{} << 0;
        QTest::newRow("receipt") << "Gys,Jsfs,Yhfs,Ywy,Ck,Czy" << QStringList{"GysNum", "CkNum", "JsfsNum", "YhfsNum", "YwyNum", "CzyNum"} << 30;
        QTest::newRow("all fourteen") << "Gys,Kh,Ck,Jsfs,Yhfs,Zffs,Qtccyy,Qtjcyy,Tjyy,Ywy,Czy,Ddzt,Fqpddzt,Szxm"
                                      << QStringList{"GysNum", "KhNum", "CkNum", "JsfsNum", "YhfsNum", "ZffsNum", "QtccyyNum",
                                                     "QtjcyyNum", "TjyyNum", "YwyNum", "CzyNum", "DdztNum", "FqpddztNum", "SzxmNum"}
                                      << 63;
    }
    void linkedRecords()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, firstNames);
        QFETCH(int, rows);
        testsupport::ProgramFolder home;
        RecordsetPtr p = NewRptParaRs();
        // The header has the columns for each kind, so the list alone decides which rows come out.
        RecordsetPtr h = headerRow(allLinkedColumns());
        AddLinkedRecordParas(*p, *h, QStringLiteral("采购进货单"), list);
        QCOMPARE(p->RecordCount(), 17 + rows);
        QStringList firsts;
        const QStringList names = column(p, "ParaName").mid(17);
        // Each kind begins with its number row, so these names mark where a kind starts. The bank
        // account numbers end in Num as well and are left out.
        for (const QString& n : names)
            if (n.endsWith("Num") && !n.endsWith("BankNum")) firsts << n;
        QCOMPARE(firsts, firstNames);
        // With no linked rows there is no position 17 to look at.
        if (rows == 0) return;
        QVERIFY(column(p, "ParaCaption").at(17).startsWith(QStringLiteral("采购进货单.")));
    }

    void linkedValuesAndFailure()
    {
        testsupport::ProgramFolder home;
        QVariantMap cols = allLinkedColumns();
        // An empty text, a Null and a zero are put in side by side: the first must stay a text
        // that is not Null, the second must stay Null, and the third must stay 0 with the type for
        // doubles.
        cols["KhName"] = QString();
        cols["KhTel"] = QVariant();
        cols["KhXyd"] = 0.0;
        RecordsetPtr h = headerRow(cols);
        RecordsetPtr p = NewRptParaRs();
        AddLinkedRecordParas(*p, *h, QString(), "Kh");
        // The document's title stands before the dot of the caption; an empty title leaves the dot
        // in place.
        QCOMPARE(column(p, "ParaCaption").at(17), QStringLiteral(".客户编号"));
        QCOMPARE(testsupport::Found(FindRptPara(*p, "KhName"), "KhName").value.toString(), QString());
        QVERIFY(!testsupport::Found(FindRptPara(*p, "KhName"), "KhName").value.isNull());
        QVERIFY(testsupport::Found(FindRptPara(*p, "KhTel"), "KhTel").value.isNull());
        const auto xyd = FindRptPara(*p, "KhXyd");
        QCOMPARE(xyd->type, 5);
        QCOMPARE(xyd->value.toDouble(), 0.0);
        // A second call appends; a header lacking the supplier's columns fails on the
        // first of them, and the salesman's rows are not added.
        RecordsetPtr onlyYwy = headerRow({{"YwyNum", "1"}, {"YwyName", "a"}, {"YwyTel", ""}, {"YwyAdr", ""}});
        bool raised = false;
        try {
            AddLinkedRecordParas(*p, *onlyYwy, QString(), "Gys,Ywy");
        } catch (const VbError&) {
            raised = true;
        }
        QVERIFY(raised);
        // 17 company rows and the customer's 19 from the first call: the failed second call added
        // nothing.
        QCOMPARE(p->RecordCount(), 17 + 19);
    }

    void templateFileLookups()
    {
        testsupport::ProgramFolder home;
        const QString dir = home.Path();
        const QString a = dir + "a.xml";
        // The tag name is in small letters here; the mark itself is spelt exactly.
        writeFile(a, xmlTemplate("Cgjhd", "<tag>IsUserDefReport</tag>"));
        QCOMPARE(GetXmlRptName(a), QStringLiteral("Cgjhd"));
        QVERIFY(IsUserDefXmlRpt(a));  // a child named "tag" in other letters is the Tag
        const QString b = dir + "b.xml";
        writeFile(b, xmlTemplate("X", "<Tag>isuserdefreport</Tag>"));
        QVERIFY(!IsUserDefXmlRpt(b));  // the mark's text is exact
        const QString c = dir + "c.xml";
        // Here the header and the mark are in order, but the element around them is called
        // "sections", so the mark is neither found nor can it be set.
        writeFile(c, "<Layout><Report><Name>X</Name><sections><Section><Name>Header</Name><Tag>IsUserDefReport</Tag></Section></sections></Report></Layout>");
        QVERIFY(!IsUserDefXmlRpt(c));  // "Sections" must be spelt exactly
        QVERIFY(!SetUserDefXmlRpt(c));
        // Set appends a Tag; clear leaves it empty; a second clear still succeeds.
        const QString d = dir + "d.xml";
        writeFile(d, xmlTemplate("X", ""));
        // Made read-only so that setting the mark has to lift the protection before it can write.
        QFile::setPermissions(d, QFileDevice::ReadOwner);
        QVERIFY(!IsUserDefXmlRpt(d));
        QVERIFY(SetUserDefXmlRpt(d));
        QVERIFY(QFileInfo(d).isWritable());  // the read-only flag is gone for good
        QVERIFY(IsUserDefXmlRpt(d));
        // Counts opening tags: a closing tag starts with "</" and does not match. Setting the mark
        // made one element, and the two clearings below must leave that same one and add no
        // second.
        QCOMPARE(readFile(d).count("<Tag"), 1);
        QVERIFY(ClearUserDefXmlRpt(d));
        QVERIFY(!IsUserDefXmlRpt(d));
        QVERIFY(ClearUserDefXmlRpt(d));
        QCOMPARE(readFile(d).count("<Tag"), 1);
        // No XML: empty name, not marked, nothing written.
        const QString e = dir + "e.xml";
        writeFile(e, "not xml");
        QCOMPARE(GetXmlRptName(e), QString());
        // A file that does not parse is refused and its bytes stay as they were.
        QVERIFY(!SetUserDefXmlRpt(e));
        QCOMPARE(readFile(e), QByteArray("not xml"));
    }

    void encodingFix()
    {
        testsupport::ProgramFolder home;
        const QString dir = home.Path();
        // windows-936 is rewritten byte for byte and the GB text is read as GB18030.
        const QByteArray gbName("\xb2\xc9\xb9\xba");  // 采购 in GB2312
        const QString old = dir + "old.xml";
        writeFile(old, "<?xml version=\"1.0\" encoding=\"windows-936\"?><Layout><Report><Name>" + gbName +
                           "</Name></Report></Layout>");
        // Reading the name below has to rewrite this file, so the read-only flag is in its way and
        // must be taken off.
        QFile::setPermissions(old, QFileDevice::ReadOwner);
        // Asking for the name also corrects the declaration on disk, as the next check shows.
        QCOMPARE(GetXmlRptName(old), QStringLiteral("采购"));
        // Just the encoding's name changes. The name's four GB bytes are the same, so the text was
        // not converted.
        QCOMPARE(readFile(old), "<?xml version=\"1.0\" encoding=\"gb2312\"?><Layout><Report><Name>" + gbName +
                                    "</Name></Report></Layout>");
        QVERIFY(QFileInfo(old).isWritable());
        // A capital W is not the declaration; our UTF-8 files are never rewritten.
        for (const QByteArray& text : {QByteArray("<?xml version=\"1.0\" encoding=\"Windows-936\"?><a/>"),
                                       QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>采购</a>")}) {
            const QString f = dir + "same.xml";
            writeFile(f, text);
            // Dated in the past, so that any rewrite shows, however quick the machine.
            const QDateTime before(QDate(2020, 1, 2), QTime(8, 0));
            {
                QFile file(f);
                QVERIFY(file.open(QIODevice::ReadWrite));
                // The time is set through an open file. The block closes it before the call under
                // test, so the closing cannot change the time that is compared.
                QVERIFY(file.setFileTime(before, QFileDevice::FileModificationTime));
            }
            FixXmlRptEncoding(f);
            QCOMPARE(readFile(f), text);
            QCOMPARE(QFileInfo(f).lastModified(), before);
        }
        // A declaration of GBK is read correctly as well: the same four bytes give the same two
        // characters.
        const QString gbk = dir + "gbk.xml";
        writeFile(gbk, "<?xml version=\"1.0\" encoding=\"GBK\"?><Layout><Report><Name>" + gbName + "</Name></Report></Layout>");
        QCOMPARE(GetXmlRptName(gbk), QStringLiteral("采购"));
    }

    // Three source folders: R1 with a marked and an unmarked template, R2 with files of other
    // suffixes, and R3 empty. Templates are copied by their mark, pictures because a copied
    // template names them, and the folders are made even when nothing goes into them.
    void copiesWithPictures()
    {
        testsupport::ProgramFolder home;
        const QString src = home.Path() + "src/", dst = home.Path() + "dst/";
        for (const char* sub : {"R1", "R2", "R3"}) QDir().mkpath(src + sub);
        writeFile(src + "R1/own.xml", xmlTemplate("R1", "<Tag>IsUserDefReport</Tag>",
                                                  "<Picture>p1.png</Picture><Picture>p2.png</Picture><Picture>../evil.png</Picture>"));
        writeFile(src + "R1/p1.png", "1");
        writeFile(src + "R1/p2.png", "2");
        QDir().mkpath(dst + "R1");
        // An older picture of the same name in the target, to show that the copy replaces it.
        writeFile(dst + "R1/p1.png", "old");
        // Without the mark this template stays behind.
        writeFile(src + "R1/sys.xml", xmlTemplate("R1", ""));
        writeFile(src + "R2/a.rpx", "x");
        writeFile(src + "R2/b.Rpt", "x");
        QProgressBar folders, files;
        CopyRptFolders(src, dst, &folders, &files);
        QCOMPARE(readFile(dst + "R1/p1.png"), QByteArray("1"));
        QCOMPARE(readFile(dst + "R1/p2.png"), QByteArray("2"));
        QVERIFY(QFile::exists(dst + "R1/own.xml"));
        QVERIFY(!QFile::exists(dst + "R1/sys.xml"));
        QVERIFY(QDir(dst + "R2").isEmpty());
        QVERIFY(QDir(dst + "R3").exists());
        // One step per source folder, counted to the end even for folders from which nothing is
        // copied.
        QCOMPARE(folders.maximum(), 3);
        QCOMPARE(folders.value(), 3);
        QCOMPARE(files.maximum(), 1);  // the last folder has no files
        QVERIFY(!QFile::exists(home.Path() + "evil.png"));
    }

    // Which controls take a parameter's text, by the template's kind.
    void bindingByKind_data()
    {
        QTest::addColumn<int>("binding");
        QTest::addColumn<QStringList>("texts");
        // Sections: report header (0) with a Label and a Field named like parameters,
        // report footer (6) with a Label, detail (3) with a detail Field.
        QTest::newRow(".Xml") << int(layout::Binding::Xml) << QStringList{"本公司", "12.5", "1.5", "本公司"};
        // Just labels are bound, and not in the report footer: the field and the footer label keep
        // 设计. Without a data control no detail row is laid out, so 1.5 is missing.
        QTest::newRow(".Rpx without data control") << int(layout::Binding::Rpx) << QStringList{"本公司", "设计", "设计"};
        // The other way round: labels keep their design text, while the field takes its parameter
        // through its format, 12.5 with 0.00 giving 12.50.
        QTest::newRow(".Rpt") << int(layout::Binding::Rpt) << QStringList{"设计", "12.50", "1.5", "设计"};
    }
    void bindingByKind()
    {
        QFETCH(int, binding);
        QFETCH(QStringList, texts);
        testsupport::ProgramFolder home;
        pstrGsName = QStringLiteral("本公司");
        RecordsetPtr p = NewRptParaRs();
        AddRptPara(*p, "CgjhdJeh", "x", paratype::Double, 12.5);
        // 99 is no known parameter type, so the label named Odd must not receive "never" under any
        // binding.
        AddRptPara(*p, "Odd", "x", 99, "never");
        layout::Report r;
        layout::Section head;
        head.type = layout::section::ReportHeader;
        head.controls.push_back(ctl(layout::ControlKind::Label, "PSTRGSNAME", "设计"));
        layout::Control jeh = ctl(layout::ControlKind::Field, "CgjhdJeh", "设计", 300);
        // The field is tied to its parameter by param as well as by name.
        jeh.param = "CgjhdJeh";
        jeh.format = "0.00";
        if (binding == int(layout::Binding::Xml)) jeh.format.clear();
        head.controls.push_back(jeh);
        head.controls.push_back(ctl(layout::ControlKind::Label, "Odd", QString(), 600));  // stays as designed: empty
        head.height = 900;
        layout::Section detail;
        detail.type = layout::section::Detail;
        layout::Control sl = ctl(layout::ControlKind::Field, "fldSl", QString());
        sl.field = "cgjhdmxsl";  // names match without regard to case
        detail.controls.push_back(sl);
        layout::Section foot;
        foot.type = layout::section::ReportFooter;
        foot.controls.push_back(ctl(layout::ControlKind::Label, "pstrGsName", "设计"));
        // The order matters further down: sections[1] is the detail section, the one that receives
        // the data control.
        r.sections = {head, detail, foot};
        RecordsetPtr mx = Recordset::CreateDisconnected({"CgjhdMxSl"});
        mx->AddNew();
        mx->SetValue("CgjhdMxSl", 1.5);
        mx->Update();
        // RowSet and ParaLookup are built from plain pointers, so mx and p are kept alive until
        // the layout is done.
        const RowSet rows(mx.get());
        const ParaLookup paras(p.get());
        if (binding == int(layout::Binding::Rpx)) {
            // The Field keeps its design text; the report footer is no section 0-5.
            auto doc = layout::Paginate(r, rows, paras, layout::Binding::Rpx);
            QCOMPARE(pageTexts(*doc, 0), texts);
            // With the data control the detail rows come through.
            r.sections[1].controls.push_back(ctl(layout::ControlKind::Data, "dctDetailDataControl", QString()));
            doc = layout::Paginate(r, rows, paras, layout::Binding::Rpx);
            QCOMPARE(pageTexts(*doc, 0), (QStringList{"本公司", "设计", "1.5", "设计"}));
            return;
        }
        auto doc = layout::Paginate(r, rows, paras, layout::Binding(binding));
        QCOMPARE(pageTexts(*doc, 0), texts);
    }

    // Saves a built default layout, loads it again and paginates the loaded one, so the rest of
    // the test also depends on nothing having been lost in the file.
    void layoutRoundTripAndPages()
    {
        testsupport::ProgramFolder home;
        const DefTemplate* t = FindDefTemplate("cgjhd");
        QVERIFY(t);
        layout::Report r = BuildDefaultLayout(*t);
        const QString path = home.Path() + "Cgjhd.xml";
        QVERIFY(layout::SaveLayout(path, r));
        QCOMPARE(GetXmlRptName(path), QStringLiteral("Cgjhd"));
        QVERIFY(!IsUserDefXmlRpt(path));
        layout::Report back;
        QVERIFY(layout::LoadLayout(path, back));
        // Two layouts are compared by the XML they would be saved as, which covers whatever the
        // format holds.
        QCOMPARE(layout::LayoutToXml(back), layout::LayoutToXml(r));
        // Many rows run over pages; every page repeats the column captions and
        // numbers itself against the known count.
        RecordsetPtr mx = Recordset::CreateDisconnected({"CgjhdMxIndex", "SpName", "CgjhdMxSl"});
        for (int i = 1; i <= 200; ++i) {
            mx->AddNew();
            mx->SetValue("CgjhdMxIndex", i);
            // Row 7 has a name of 60 characters, too long for an ordinary line. It must still
            // count as one text below, or the total of 200 would not come out.
            mx->SetValue("SpName", i == 7 ? QString(60, u'长') : QStringLiteral("货品%1").arg(i));
            mx->SetValue("CgjhdMxSl", i);
            mx->Update();
        }
        const RowSet rows(mx.get());
        RecordsetPtr p = NewRptParaRs();
        const ParaLookup paras(p.get());
        auto doc = layout::Paginate(back, rows, paras, layout::Binding::Xml);
        QVERIFY(doc->PageCount() > 3);
        // arg() replaces both places of %1, so the text found on the last page proves that the
        // page number and the page count agree.
        const QString last = QStringLiteral("第 %1 页，共 %1 页").arg(doc->PageCount());
        QVERIFY(pageTexts(*doc, doc->PageCount() - 1).contains(last));
        QVERIFY(pageTexts(*doc, 1).contains(QStringLiteral("商品名称")));
        QVERIFY(pageTexts(*doc, 0).contains(QStringLiteral("采购进货单")));
        // Every row is on exactly one page, in order.
        QStringList names;
        // The two prefixes are those given to the rows above, 长 being row 7. A row lost or
        // repeated at a page break would change the count of 200.
        for (int pg = 0; pg < doc->PageCount(); ++pg)
            for (const QString& s : pageTexts(*doc, pg))
                if (s.startsWith(QStringLiteral("货品")) || s.startsWith(QStringLiteral("长"))) names << s;
        QCOMPARE(names.size(), 200);
        QCOMPARE(names.first(), QStringLiteral("货品1"));
        // Page content stays above the page footer.
        for (const auto& page : doc->pages)
            for (const layout::Item& it : page) QVERIFY(it.rect.bottom() <= doc->pageSize.height() - back.page.bottom);
        // An unloadable file is refused with a reason.
        writeFile(home.Path() + "bad.xml", "<Layout>");
        // The same report object is passed again, which is fine here because its contents are not
        // used after the refusal.
        QString why;
        QVERIFY(!layout::LoadLayout(home.Path() + "bad.xml", back, &why));
        QVERIFY(!why.isEmpty());
    }

    void printFontsMadeIntoCache()
    {
        // A cache made from the installed faces holds the very fonts the build made:
        // the same code points left out, so the same searchable text layer.
        static QTemporaryDir tmp;
        // A path several folders deep that does not exist yet, so the folders have to be made as
        // well. EnsureFonts gives back an empty text on success and the reason otherwise.
        const QString cache = tmp.filePath(QStringLiteral("cache/tvrn/printfonts"));
        bool made = false;
        QCOMPARE(printfonts::EnsureFonts(cache, QStringLiteral(TVRN_NOTO_CJK_DIR), &made), QString());
        QVERIFY(made);
        QVERIFY(printfonts::HasFonts(cache));
        QHash<QString, QDateTime> written;
        // Compares whole files with the fonts made by the build and notes each time of writing,
        // which the next step needs.
        for (const printfonts::FontFace& f : printfonts::Faces()) {
            const QString file = QString::fromLatin1(f.file);
            QFile mine(cache + u'/' + file), build(QStringLiteral(TVRN_PRINT_FONT_DIR "/") + file);
            QVERIFY(mine.open(QIODevice::ReadOnly));
            QVERIFY(build.open(QIODevice::ReadOnly));
            QVERIFY2(mine.readAll() == build.readAll(), f.file);
            written.insert(file, QFileInfo(mine).lastModified());
        }
        // No temporary file or lock is left beside them.
        QCOMPARE(QDir(cache).entryList(QDir::Files | QDir::Hidden).size(), int(printfonts::Faces().size()) + 1);

        // Up to date: nothing is written again.
        QCOMPARE(printfonts::EnsureFonts(cache, QStringLiteral(TVRN_NOTO_CJK_DIR), &made), QString());
        QVERIFY(!made);
        for (auto it = written.cbegin(); it != written.cend(); ++it)
            QCOMPARE(QFileInfo(cache + u'/' + it.key()).lastModified(), it.value());

        // Faces that changed since (another stamp), or a font gone, make them again.
        for (const char* damage : {"stamp", "font"}) {
            // The first round leaves the fonts and spoils the stamp, the second leaves the stamp
            // and removes one font. Either alone must lead to a new set.
            if (qstrcmp(damage, "stamp") == 0) {
                QFile stamp(cache + u'/' + QString::fromLatin1(printfonts::kStampFile));
                QVERIFY(stamp.open(QIODevice::WriteOnly | QIODevice::Truncate));
                stamp.write("format 0\n");
            } else {
                QVERIFY(QFile::remove(cache + QStringLiteral("/TVRNPrintMono-Bold.otf")));
            }
            QCOMPARE(printfonts::EnsureFonts(cache, QStringLiteral(TVRN_NOTO_CJK_DIR), &made), QString());
            QVERIFY2(made, damage);
            QVERIFY2(printfonts::HasFonts(cache), damage);
        }

        // An installed program, with no fonts beside it, registers those of the cache.
        // Registered fonts stay in this process: their folder lives as long as it does.
        QStringList families = layout::RegisterPrintFonts({tmp.filePath(QStringLiteral("none"))}, cache, QStringLiteral(TVRN_NOTO_CJK_DIR));
        // Sorted because the order of registration is not part of what is checked.
        families.sort();
        QCOMPARE(families, QStringList({QStringLiteral("TVRN Print Mono"), QStringLiteral("TVRN Print Sans"), QStringLiteral("TVRN Print Serif")}));

        // A lock left by a process that died does not stop the next one.
        QTemporaryDir other;
        // A short process is run to its end to get a process id that was real and now belongs to
        // nothing.
        QProcess gone;
        gone.start(QStringLiteral("true"), {});
        QVERIFY(gone.waitForStarted(-1));
        // Has to be read while the process is known to have started; QProcess gives 0 once it has
        // finished.
        const qint64 deadPid = gone.processId();
        QVERIFY(gone.waitForFinished(-1));
        QFile lock(other.filePath(QStringLiteral(".lock")));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        // As QLockFile writes it: the process, its name, the host and the machine.
        lock.write(QByteArray::number(deadPid) + "\ntrue\n" + QSysInfo::machineHostName().toUtf8() + '\n' +
                   QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n');
        // Closed so that the lock's contents are on disk before EnsureFonts reads them.
        lock.close();
        QCOMPARE(printfonts::EnsureFonts(other.path(), QStringLiteral(TVRN_NOTO_CJK_DIR), &made), QString());
        QVERIFY(made);
    }

    // Uses separate processes because the lock works between programs. Each prints whether it made
    // the fonts, and the output is what gets counted.
    void printFontsFirstUseByTwoProcesses()
    {
        // Two programs printing for the first time at once: both end with the whole
        // set, and exactly one of them made it, whichever came first.
        QTemporaryDir tmp;
        const QString cache = tmp.filePath(QStringLiteral("printfonts"));
        QProcess a, b;
        // Both are started before either is waited for; waiting inside this loop would run them
        // one after the other.
        for (QProcess* p : {&a, &b}) {
            p->setProcessChannelMode(QProcess::MergedChannels);
            p->start(QStringLiteral(TVRN_MKFONTS_EXECUTABLE), {QStringLiteral("--if-needed"), cache, QStringLiteral(TVRN_NOTO_CJK_DIR)});
        }
        int madeCount = 0;
        for (QProcess* p : {&a, &b}) {
            // No time limit: making the fonts may take long, and the second process may have to
            // wait for the first.
            QVERIFY(p->waitForFinished(-1));
            const QString out = QString::fromLocal8Bit(p->readAll());
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0, qPrintable(out));
            if (out.trimmed().endsWith(QStringLiteral(": made"))) ++madeCount;
        }
        // Two would mean that the fonts were made twice, none that neither process reported making
        // them.
        QCOMPARE(madeCount, 1);
        QVERIFY(printfonts::HasFonts(cache));
        for (const printfonts::FontFace& f : printfonts::Faces())
            QCOMPARE(QFileInfo(cache + u'/' + QString::fromLatin1(f.file)).size(),
                     QFileInfo(QStringLiteral(TVRN_PRINT_FONT_DIR "/") + QString::fromLatin1(f.file)).size());
    }

    // An empty cacheUnder means that the cache folder itself can be made and the source is what is
    // missing.
    void printFontsUnavailable_data()
    {
        QTest::addColumn<QString>("cacheUnder");
        QTest::addColumn<QString>("sourceDir");
        // The faces are not installed; the cache cannot be made (a file stands where
        // its folder would be, which binds the superuser too).
        QTest::newRow("no faces") << QString() << QStringLiteral("/nonexistent/noto");
        QTest::newRow("cache unwritable") << QStringLiteral("a-file") << QStringLiteral(TVRN_NOTO_CJK_DIR);
    }

    void printFontsUnavailable()
    {
        QFETCH(QString, cacheUnder);
        QFETCH(QString, sourceDir);
        testsupport::ProgramFolder home;
        QTemporaryDir tmp;
        QString cache = tmp.filePath(QStringLiteral("printfonts"));
        if (!cacheUnder.isEmpty()) {
            // An ordinary file takes the place of the cache's parent folder, so a folder below it
            // cannot be created.
            QFile blocker(tmp.filePath(cacheUnder));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            cache = blocker.fileName() + QStringLiteral("/printfonts");
        }
        // A text that is not empty is the reason for the failure; the set must then not pass as
        // complete.
        QVERIFY(!printfonts::EnsureFonts(cache, sourceDir).isEmpty());
        QVERIFY(!printfonts::HasFonts(cache));
        // In the other case the cache path runs through a file and there is no folder to list.
        // Here a failed attempt must leave no partial font, stamp or lock behind.
        if (cacheUnder.isEmpty()) {
            QVERIFY(QDir(cache).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
        }
        // The program goes on without them: no family, and a log line that says why.
        QCOMPARE(layout::RegisterPrintFonts({tmp.filePath(QStringLiteral("none"))}, cache, sourceDir), QStringList());
        QFile log(home.Path() + QStringLiteral("Log_New.txt"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(log.readAll()).contains(QStringLiteral("打印字体不可用，改用系统字体")));
    }

    // Template font names are mapped to the three print families. 宋体 becomes the serif, 黑体 and
    // Arial the sans, Courier New the mono, and a name that is not in the table falls back to the
    // serif.
    void fontTable()
    {
        // The print fonts the build makes from the installed Noto CJK faces.
        QCOMPARE(layout::InstalledFontFamily(QStringLiteral("宋体")), QStringLiteral("TVRN Print Serif"));
        QCOMPARE(layout::InstalledFontFamily(QStringLiteral("黑体")), QStringLiteral("TVRN Print Sans"));
        QCOMPARE(layout::InstalledFontFamily(QStringLiteral("Arial")), QStringLiteral("TVRN Print Sans"));
        QCOMPARE(layout::InstalledFontFamily(QStringLiteral("Courier New")), QStringLiteral("TVRN Print Mono"));
        QCOMPARE(layout::InstalledFontFamily(QStringLiteral("某字体")), QStringLiteral("TVRN Print Serif"));
        // The mapped families are there, so Chinese text never falls back to boxes; the
        // bold faces are fonts of their own, not an emboldened regular.
        for (const char* f : {"TVRN Print Serif", "TVRN Print Sans", "TVRN Print Mono"})
            QVERIFY(QFontDatabase::styles(QString::fromLatin1(f)).contains(QStringLiteral("Bold")));
        // QFontInfo tells which font was really chosen for the request, so an equal family name
        // shows that no substitute was used.
        for (const char* f : {"TVRN Print Serif", "TVRN Print Sans"}) {
            const QFontInfo info(QFont(QString::fromLatin1(f)));
            QCOMPARE(info.family(), QString::fromLatin1(f));
        }
    }
};

TVRN_TEST_MAIN(TestPrinting)
#include "tst_printing.moc"
