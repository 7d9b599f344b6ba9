// What the label of each box of the customer, supplier and goods entry dialogs says
// against the column the box writes.  The dialogs' boxes are rows of small tables
// (a control name and a label word; the column follows from the control's name), and a
// row copied from its neighbour with one of the two left shows the neighbour's figure
// under the row's caption and writes it to the neighbour's column.  The captions and
// the columns they stand for are written here as the windows' own descriptions give
// them, not taken from the tables under test; a slip is told at its row's line.
#include "testsupport.h"
#include "master/frmyw_Sp_Find.h"
#include "master/partnerfind.h"
#include "master/partnerforms.h"
#include "master/quickgoods.h"
#include "master/quickpartner.h"
#include <QHash>
#include <QRegularExpression>

using masterentry::EntryDef;
using masterentry::EntryField;
using masterentry::EntryMode;

namespace {

// The caption of a box (its label without the access key) and the column it stands
// for, after the table's stem.
const QHash<QString, QString>& partnerCaptions()
{
    static const QHash<QString, QString> c = {
        {QStringLiteral("编号"), QStringLiteral("Num")},         {QStringLiteral("简称"), QStringLiteral("Name")},
        {QStringLiteral("全称"), QStringLiteral("Qc")},          {QStringLiteral("信誉度"), QStringLiteral("Xyd")},
        {QStringLiteral("联系人"), QStringLiteral("Lxr")},       {QStringLiteral("电话"), QStringLiteral("Tel")},
        {QStringLiteral("手机"), QStringLiteral("Mobile")},      {QStringLiteral("传真"), QStringLiteral("Fax")},
        {QStringLiteral("地址"), QStringLiteral("Adr")},         {QStringLiteral("邮编"), QStringLiteral("Yb")},
        {QStringLiteral("电子邮箱"), QStringLiteral("Email")},   {QStringLiteral("网址"), QStringLiteral("Web")},
        {QStringLiteral("QQ"), QStringLiteral("QQ")},            {QStringLiteral("MSN"), QStringLiteral("Msn")},
        {QStringLiteral("阿里巴巴"), QStringLiteral("Alibaba")}, {QStringLiteral("开户银行"), QStringLiteral("Bank")},
        {QStringLiteral("银行帐号"), QStringLiteral("BankNum")}, {QStringLiteral("纳税号"), QStringLiteral("Sh")},
        {QStringLiteral("备注"), QStringLiteral("Bz")},
    };
    return c;
}
const QHash<QString, QString>& goodsCaptions()
{
    static const QHash<QString, QString> c = {
        {QStringLiteral("条形码"), QStringLiteral("Tm")},    {QStringLiteral("自编号"), QStringLiteral("Num")},
        {QStringLiteral("品名"), QStringLiteral("Name")},    {QStringLiteral("规格型号"), QStringLiteral("Ggxh")},
        {QStringLiteral("产地"), QStringLiteral("Cd")},      {QStringLiteral("计量单位"), QStringLiteral("Jldw")},
        {QStringLiteral("进货价"), QStringLiteral("Jhj")},   {QStringLiteral("成本价"), QStringLiteral("Cbj")},
        {QStringLiteral("零售价"), QStringLiteral("Lsj")},   {QStringLiteral("批发价1"), QStringLiteral("Pfj")},
        {QStringLiteral("批发价2"), QStringLiteral("Pfj2")}, {QStringLiteral("批发价3"), QStringLiteral("Pfj3")},
        {QStringLiteral("批发价4"), QStringLiteral("Pfj4")}, {QStringLiteral("批发价5"), QStringLiteral("Pfj5")},
        {QStringLiteral("备注"), QStringLiteral("Bz")},
    };
    return c;
}

QString caption(const QString& label) { return QString(label).remove(QRegularExpression(QStringLiteral("\\(&.\\)$"))); }

// One text a box whose caption stands for another column than it writes, or that has a
// caption the description does not know; each names the row's line and its control.
QStringList captionFaults(const EntryDef& def, const QString& stem, const QHash<QString, QString>& captions)
{
    QStringList faults;
    QHash<QString, QString> columns;  // the column written: the caption that wrote it first
    for (const EntryField& f : def.fields) {
        const QString place = registryfaults::Place(f.where);
        const QString c = caption(f.label);
        const auto it = captions.constFind(c);
        if (it == captions.constEnd()) {
            faults << QStringLiteral("%1: the box \"%2\" of %3 has the caption \"%4\", which stands for no column of %5")
                          .arg(place, f.control, def.caption, c, def.table);
            continue;
        }
        const QString want = stem + *it;
        if (f.column.compare(want, Qt::CaseInsensitive) != 0)
            faults << QStringLiteral("%1: the box \"%2\" of %3 is captioned \"%4\" but shows and writes %5; \"%4\" is %6 (the box "
                                     "\"txt%7\")")
                          .arg(place, f.control, def.caption, c, f.column, want, *it);
        if (const QString first = columns.value(f.column.toLower()); !first.isEmpty())
            faults << QStringLiteral("%1: the box \"%2\" of %3 writes %4, as the box captioned \"%5\" does").arg(place, f.control, def.caption, f.column, first);
        else columns.insert(f.column.toLower(), c);
    }
    return faults;
}

} // namespace

class TestEntryCaptions : public QObject {
    Q_OBJECT
private slots:
    // Every box of the dialogs writes the column its caption stands for.
    void everyBoxWritesItsCaption_data()
    {
        QTest::addColumn<QString>("stem");
        QTest::addColumn<bool>("goods");
        QTest::addColumn<int>("dialog");  // 0 the new record, 1 the quick add, 2 the quick edit
        for (const char* stem : {"Kh", "Gys"})
            for (int d : {0, 1, 2})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(stem)).arg(d))) << QString::fromLatin1(stem) << false << d;
        QTest::newRow("goods add") << QStringLiteral("Sp") << true << 1;
        QTest::newRow("goods edit") << QStringLiteral("Sp") << true << 2;
    }
    void everyBoxWritesItsCaption()
    {
        QFETCH(QString, stem);
        QFETCH(bool, goods);
        QFETCH(int, dialog);
        const EntryMode mode = dialog == 2 ? EntryMode::Edit : EntryMode::New;
        const EntryDef def = goods        ? QuickGoodsDef(mode)
                             : dialog == 0 ? PartnerNewDef(stem)
                                           : QuickPartnerDef(stem == QLatin1String("Kh") ? QuickKhKind() : QuickGysKind(), mode);
        QVERIFY(def.fields.size() >= 5);
        const QStringList faults = captionFaults(def, stem, goods ? goodsCaptions() : partnerCaptions());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // The search windows of both partners and of the goods: each criterion searches,
    // and each list column shows, the column its caption stands for (their words for
    // the code, the bank, the name and the unit differ from the entry dialogs').
    void searchWindowsByCaption_data()
    {
        QTest::addColumn<QString>("stem");
        QTest::newRow("customers") << QStringLiteral("Kh");
        QTest::newRow("suppliers") << QStringLiteral("Gys");
        QTest::newRow("goods") << QStringLiteral("Sp");
    }
    void searchWindowsByCaption()
    {
        QFETCH(QString, stem);
        const bool goods = stem == QLatin1String("Sp");
        QHash<QString, QString> captions = goods ? goodsCaptions() : partnerCaptions();
        captions.insert(QStringLiteral("类别码"), QStringLiteral("Code"));
        captions.insert(QStringLiteral("类别号"), QStringLiteral("Code"));
        if (goods) {
            captions.insert(QStringLiteral("名称"), QStringLiteral("Name"));
            captions.insert(QStringLiteral("单位"), QStringLiteral("Jldw"));
            captions.insert(QStringLiteral("批发价"), QStringLiteral("Pfj"));
            captions.insert(QStringLiteral("图片"), QStringLiteral("Picture"));
        } else {
            captions.insert(QStringLiteral("银行账号"), QStringLiteral("BankNum"));
            captions.insert(QStringLiteral("账号"), QStringLiteral("BankNum"));
            captions.insert(QStringLiteral("开户行"), QStringLiteral("Bank"));
        }
        const mastersearch::SearchDef def = goods ? SpSearchDef() : PartnerSearchDef(stem);
        const QString place = goods ? QStringLiteral("src/master/frmyw_Sp_Find.cpp") : QStringLiteral("src/master/partnerfind.cpp");
        QStringList faults;
        for (const mastersearch::Criterion& c : def.criteria) {
            const QString want = stem + captions.value(caption(c.label), QStringLiteral("?"));
            if (c.column.compare(want, Qt::CaseInsensitive) != 0 || c.box.mid(3).compare(want.mid(stem.size()), Qt::CaseInsensitive) != 0)
                faults << QStringLiteral("%1's criterion \"%2\" (the box \"%3\") searches %4; its caption is %5 (%6)")
                              .arg(def.formName, c.label, c.box, c.column, want, place);
        }
        int shown = 0;
        for (const masterlist::ListColumn& c : def.columns) {
            if (c.hidden || c.caption.isEmpty()) continue;
            ++shown;
            const QString want = stem + captions.value(c.caption, QStringLiteral("?"));
            if (c.key.compare(want, Qt::CaseInsensitive) != 0)
                faults << QStringLiteral("%1's list column \"%2\" shows %3; its caption is %4 (%5)")
                              .arg(def.formName, c.caption, c.key, want, place);
        }
        QVERIFY(def.criteria.size() >= 8 && shown >= 12);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // A row copied from its neighbour with its control left is told at its own line,
    // by the control and the column its caption stands for.
    void copiedRowIsTold()
    {
        EntryDef def = QuickPartnerDef(QuickGysKind(), EntryMode::New);
        int tel = -1;
        for (int i = 0; i < int(def.fields.size()); ++i)
            if (def.fields[size_t(i)].control == QLatin1String("txtTel")) tel = i;
        QVERIFY(tel >= 0 && tel + 1 < int(def.fields.size()));
        EntryField& copy = def.fields[size_t(tel + 1)];  // 手机, now with 电话's box
        QCOMPARE(caption(copy.label), QStringLiteral("手机"));
        copy.control = QStringLiteral("txtTel");
        copy.column = QStringLiteral("GysTel");
        copy.where = {"/tree/src/master/quickpartner.cpp", 4242};
        const QStringList faults = captionFaults(def, QStringLiteral("Gys"), partnerCaptions());
        QVERIFY2(!faults.isEmpty() && faults[0].startsWith(QStringLiteral("src/master/quickpartner.cpp:4242: the box \"txtTel\"")) &&
                     faults[0].contains(QStringLiteral("\"手机\" is GysMobile (the box \"txtMobile\")")),
                 qPrintable(faults.join(u'\n')));
        // The rows of the table carry their own lines.
        QVERIFY(QString::fromLatin1(def.fields.front().where.file).endsWith(QLatin1String("src/master/quickpartner.cpp")));
        QVERIFY(def.fields.front().where.line > 0);
    }
};

TVRN_TEST_MAIN(TestEntryCaptions)
#include "tst_entrycaptions.moc"
