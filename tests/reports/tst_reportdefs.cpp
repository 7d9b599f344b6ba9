#include "recordedrows.h"
#include "testsupport.h"
#include "platform/registryfaults.h"
#include "forms/rptform.h"
#include "printing/billprint/billprintkinds.h"
#include "printing/statbuild.h"
#include "platform/vsgrid.h"
#include "reports/engine/reportdef.h"
#include "reports/engine/rptcolumns.h"
#include "reports/engine/rptquery.h"
#include "reports/goodssum/goodssumforms.h"
#include <QFile>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <QRegularExpression>

// The report rows' table keeps one row a form name and holds every row to its print
// builder; a fault says what and where.
class TestReportDefs : public QObject {
    Q_OBJECT
    // The source line a place names ("… (src/x.cpp:12)") and the two after it.
    QHash<QString, QStringList> m_files;
    QString sourceAt(const QString& place)
    {
        static const QRegularExpression placeRe(QStringLiteral("\\((src/[^:]+):(\\d+)\\)$"));
        const QRegularExpressionMatch m = placeRe.match(place);
        if (!m.hasMatch()) return QStringLiteral("(no place of the source tree: ") + place + u')';
        const QString file = m.captured(1);
        if (!m_files.contains(file)) {
            QFile f(QStringLiteral(TVRN_SOURCE_TOP "/") + file);
            m_files.insert(file, f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(u'\n') : QStringList());
        }
        return m_files.value(file).mid(m.captured(2).toInt() - 1, 3).join(u'\n');
    }
private slots:
    void cleanup() { registryfaults::ForgetClashes(); }

    // A second row of a form name, letter case aside, is refused: the first stays, and
    // the clash names both rows' places.
    void secondRowOfANameRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("the same name") << "frmtj_Pfthd_ZdsdAspHz";
        QTest::newRow("the name in other letters") << "frmtj_PfThd_ZdsdAspHz";
    }
    void secondRowOfANameRefused()
    {
        QFETCH(QString, name);
        static std::vector<std::unique_ptr<ReportDef>> kept;  // the table keeps addresses
        kept.push_back(std::make_unique<ReportDef>());
        kept.back()->formName = name;
        const ReportDef* first = FindReportDef(QStringLiteral("frmtj_Pfthd_ZdsdAspHz"));
        QVERIFY(first);
        const size_t rows = ReportDefs().size();
        QVERIFY(RegisterReportDef(kept.back().get(), QStringLiteral("row 14 of TestRows (tests/reports/tst_reportdefs.cpp:1)")));
        QCOMPARE(FindReportDef(name), first);
        QCOMPARE(ReportDefs().size(), rows);
        const QString f = registryfaults::Faults().value(0);
        for (const QString& part : {QStringLiteral("report rows (RegisterReportDef)"),
                                    "\"" + name + "\" at row 14 of TestRows (tests/reports/tst_reportdefs.cpp:1)",
                                    QStringLiteral("\"frmtj_Pfthd_ZdsdAspHz\" at row 2 of GoodsSumDefs (src/reports/goodssum/goodssumforms.cpp:")})
            QVERIFY2(f.contains(part), qPrintable(f));
        QCOMPARE(f.contains(QStringLiteral("without regard to case")), name != first->formName);
    }

    // Every report form's columns, sort entries and totals, every field each row
    // carries, held whole against tests/reports/designedcolumns.txt: the forms' own
    // tests compare what the grid shows (key, caption, width, alignment, shown) and the
    // sort list's captions, not a column's data type (from which the printed template
    // aligns a figure), its class, its right or whether it widens to its text, nor an
    // entry's or a total's right.  A difference is told by the form, the row, the field
    // and the line the row is written on.  TVRN_GOLDEN_WRITE=1 writes the file from the
    // rows as they are: review the difference like code.
    void everyColumnSortAndTotalAsRecorded()
    {
        auto yes = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
        // One line a row: form, what it is, its key within the form, then its fields.
        QStringList got, places;
        for (const ReportDef* d : ReportDefs()) {
            for (const RptColumn& c : d->columns) {
                got << QStringList{d->formName, QStringLiteral("column"), c.key, QStringLiteral("caption=") + c.caption,
                                   QStringLiteral("width=%1").arg(c.width), QStringLiteral("align=%1").arg(c.align),
                                   QStringLiteral("type=%1").arg(c.dataType), QStringLiteral("hidden=") + yes(c.hidden),
                                   QStringLiteral("class=%1").arg(c.indent), QStringLiteral("right=") + c.right,
                                   QStringLiteral("fit=") + yes(c.fit)}.join(u'|');
                places << (c.where.line ? registryfaults::Place(c.where) : ReportDefPlace(*d));
            }
            for (const RptSort& s : d->sorts) {
                got << QStringList{d->formName, QStringLiteral("sort"), s.caption, QStringLiteral("column=") + s.column,
                                   QStringLiteral("oneck=") + s.columnOneCk, QStringLiteral("right=") + s.right}.join(u'|');
                places << (s.where.line ? registryfaults::Place(s.where) : ReportDefPlace(*d));
            }
            for (const RptTotal& t : d->totals) {
                got << QStringList{d->formName, QStringLiteral("total"), t.box, QStringLiteral("label=") + t.label,
                                   QStringLiteral("field=") + t.field, QStringLiteral("right=") + t.right}.join(u'|');
                places << (t.where.line ? registryfaults::Place(t.where) : ReportDefPlace(*d));
            }
        }
        const QStringList faults =
            testsupport::DifferencesFromRecord(QStringLiteral(TVRN_SOURCE_TOP "/tests/reports/designedcolumns.txt"), got, places);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // Every row's place is the line it is written on: that line (or the next two, where
    // the call goes on) holds its form name, or for a period summary by master the
    // quoted stem of its grouping's line; every bill print row's line its quoted key.
    void everyRowNamesItsOwnLine()
    {
        int rows = 0;
        for (const ReportDef* d : ReportDefs()) {
            const QString stem = u'"' + d->formName.section(u'_', 1, 1) + u'"';
            const QString text = sourceAt(ReportDefPlace(*d));
            QVERIFY2(text.contains(d->formName) || text.contains(stem),
                     qPrintable(d->formName + QStringLiteral(" at ") + ReportDefPlace(*d) + QStringLiteral(": ") + text));
            ++rows;
        }
        QVERIFY(rows > 100);
        for (const BillPrintKind& k : BillPrintKinds()) {
            const QString text = sourceAt(QStringLiteral("(") + k.place + u')');
            QVERIFY2(text.contains(u'"' + k.key + u'"'), qPrintable(k.key + QStringLiteral(" at ") + k.place + QStringLiteral(": ") + text));
        }
    }

    // Every sort entry and total names its own line under every compiler (the suite runs
    // built by clang and by gcc): the line of its builder's call, which holds the entry's
    // words where they are written out there, and no other entry of its row's.
    void everyEntryNamesItsOwnLine()
    {
        static const QRegularExpression builderRe(QStringLiteral("\\b(RptSortItem|RptSortRow|RptTotalRow|finTotal|HistoryCol|gsWords)\\("));
        static const QRegularExpression quotedRe(QStringLiteral("\"([^\"]+)\""));
        int entries = 0;
        const auto told = [&](const ReportDef& d, const registryfaults::Where& where, const QStringList& texts) {
            const QString place = registryfaults::Place(where);
            const QString line = sourceAt(u'(' + place + u')').section(u'\n', 0, 0);
            bool named = !quotedRe.match(line).hasMatch();  // its words are all reckoned: the call itself
            for (auto m = quotedRe.globalMatch(line); m.hasNext();) {
                const QString quoted = m.next().captured(1);
                named = named || std::any_of(texts.begin(), texts.end(), [&](const QString& t) { return t.endsWith(quoted); });
            }
            ++entries;
            return place.startsWith(QStringLiteral("src/reports/")) && builderRe.match(line).hasMatch() && named
                       ? QString()
                       : d.formName + QStringLiteral(": \"") + texts.join(QStringLiteral("\", \"")) + QStringLiteral("\" at ") + place +
                             QStringLiteral(": ") + line;
        };
        for (const ReportDef* d : ReportDefs()) {
            for (const RptSort& s : d->sorts) {
                const QString fault = told(*d, s.where, {s.caption, s.column});
                QVERIFY2(fault.isEmpty(), qPrintable(fault));
            }
            for (const RptTotal& t : d->totals) {
                const QString fault = told(*d, t.where, {t.box, t.label, t.field});
                QVERIFY2(fault.isEmpty(), qPrintable(fault));
            }
            QVERIFY2(ReportDefLineFaults(*d).isEmpty(), qPrintable(ReportDefLineFaults(*d).join(u'\n')));
        }
        QVERIFY(entries > 500);

        // An entry written without its builder has no place, and one on another's line
        // shares its place: the build tells both by their words.
        const ReportDef* from = FindReportDef(QStringLiteral("frmtj_Kcbb_Kctj"));
        QVERIFY(from);
        ReportDef row = *from;
        row.sorts.push_back({QStringLiteral("裸条目"), QStringLiteral("Bare"), {}});
        RptTotal beside = {QStringLiteral("txtBeside"), QStringLiteral("同行"), QStringLiteral("Kc"), QString()};
        beside.where = row.totals.front().where;
        row.totals.push_back(beside);
        // A row not registered is named by the place its family gave it.
        const QString at = QStringLiteral("report row \"frmtj_Kcbb_Kctj\" at ") + row.place;
        const QStringList faults = ReportDefLineFaults(row);
        QCOMPARE(faults.size(), 2);
        QCOMPARE(faults[0], at + QStringLiteral(", its sort list: the row \"裸条目\" has no line of its own, written without its builder; write "
                                                "it as RptSortItem(…) in a RptSorts list, or RptSortRow(…), which holds the line of its call."));
        QVERIFY2(faults[1].startsWith(at + QStringLiteral(", its totals: the row \"txtBeside\" at ") + registryfaults::Place(beside.where) +
                                      QStringLiteral(" is written on the line of the row \"txtSlhj\"")),
                 qPrintable(faults[1]));
    }

    // Every row that hands its own parameter set to the print form, as the designs of
    // the forms give it: the totals of the statistics head, then each own parameter's
    // name, caption, type and where its value comes from.  A slip in a caption or in
    // the box a total is read from shows only on a clerk's printed page.  Rows printed
    // through a statistics builder carry no parameters of their own: their sets are
    // the builders' (tests/printing/tst_statbuild.cpp).
    static QList<QPair<QString, QStringList>> designedPrintSets()
    {
        QList<QPair<QString, QStringList>> out;
        using L = QStringList;
        // A number read from a totals box, and the same with its capital money words.
        const auto num = [](const char* name, const char* caption, const char* box) {
            return QStringLiteral("%1|%2|5|%3").arg(QLatin1String(name), QString::fromUtf8(caption), QLatin1String(box));
        };
        const auto money = [&](const char* name, const char* caption, const char* box) {
            return L{num(name, caption, box), QStringLiteral("%1CnMoney|%2(中文大写)|202|words of %3")
                                                  .arg(QLatin1String(name), QString::fromUtf8(caption), QLatin1String(box))};
        };
        const auto text = [](const char* name, const char* caption, const char* from, int type = 202) {
            return QStringLiteral("%1|%2|%3|%4").arg(QLatin1String(name), QString::fromUtf8(caption)).arg(type).arg(QString::fromUtf8(from));
        };
        const auto row = [&out](const char* form, const L& rows) { out.push_back({QString::fromLatin1(form), rows}); };
        const L jls{QStringLiteral("head Jls")};
        const auto headSl = [](const char* box) { return L{QStringLiteral("head Jls"), QStringLiteral("head Slhj ") + QLatin1String(box)}; };
        const auto headJe = [](const char* box) { return L{QStringLiteral("head Jls"), QStringLiteral("head Jehj ") + QLatin1String(box)}; };
        const L headSlJe{QStringLiteral("head Jls"), QStringLiteral("head Slhj txtSlhj"), QStringLiteral("head Jehj txtJehj")};

        // The statements: no quantity or amount in the head, the three totals and the
        // open-amount filter's words.
        const auto statement = [&](const char* form, const char* sumBox, const char* paid, const char* paidCaption, const char* paidBox,
                                   const char* open, const char* openCaption, const char* openBox, const char* note, const char* noteCaption) {
            row(form, jls + money("Zjehj", "报表.总金额合计", sumBox) + money(paid, paidCaption, paidBox) + money(open, openCaption, openBox) +
                          L{text(note, noteCaption, "own")});
        };
        statement("frmtj_Cwbb_Khdzb_TjPfxsd", "txtZjehj", "Yshj", "报表.已收合计", "txtYshj", "Qshj", "报表.欠收合计", "txtQshj", "QjsNote", "报表.欠收过滤");
        statement("frmtj_Cwbb_Khdzb_TjPfthd", "txtZjehj", "Yfhj", "报表.已付合计", "txtYfhj", "Qfhj", "报表.欠付合计", "txtQfhj", "QjsNote", "报表.欠付过滤");
        statement("frmtj_Cwbb_Khdzb_LhtjPfxsdPfthd", "txtZjehj", "Yjshj", "报表.已结算合计", "txtYjshj", "Qjshj", "报表.欠结算合计", "txtQjshj",
                  "QjsNote", "报表.欠结算过滤");
        statement("frmtj_Cwbb_Gysdzb_TjCgjhd", "txtZjehj", "Yfhj", "报表.已付合计", "txtYfhj", "Qfhj", "报表.欠付合计", "txtQfhj", "QjsNote", "报表.欠付过滤");
        statement("frmtj_Cwbb_Gysdzb_TjCgthd", "txtZjehj", "Yshj", "报表.已收合计", "txtYshj", "Qshj", "报表.欠收合计", "txtQshj", "QjsNote", "报表.欠收过滤");
        statement("frmtj_Cwbb_Gysdzb_LhtjCgjhdCgthd", "txtZjehj", "Yjshj", "报表.已结算合计", "txtYjshj", "Qjshj", "报表.欠结算合计", "txtQjshj",
                  "QjsNote", "报表.欠结算过滤");
        // The settlement forms keep the parameter's name Zjehj for their box txtJehj.
        statement("frmtj_Cwbb_Jsqk_TjPfxsd", "txtJehj", "Yshj", "报表.已收合计", "txtYshj", "Qshj", "报表.欠收合计", "txtQshj", "QsNote", "报表.欠收过滤");
        statement("frmtj_Cwbb_Jsqk_TjPfthd", "txtJehj", "Yfhj", "报表.已付合计", "txtYfhj", "Qfhj", "报表.欠付合计", "txtQfhj", "QfNote", "报表.欠付过滤");
        statement("frmtj_Cwbb_Jsqk_TjCgjhd", "txtJehj", "Yfhj", "报表.已付合计", "txtYfhj", "Qfhj", "报表.欠付合计", "txtQfhj", "QfNote", "报表.欠付过滤");
        statement("frmtj_Cwbb_Jsqk_TjCgthd", "txtJehj", "Yshj", "报表.已收合计", "txtYshj", "Qshj", "报表.欠收合计", "txtQshj", "QsNote", "报表.欠收过滤");
        row("frmtj_Cwbb_Khdzmxb_TjPfxsd", headJe("txtJehj"));
        row("frmtj_Cwbb_Khdzmxb_LhtjPfxsdPfthd", headJe("txtJehj"));
        row("frmtj_Cwbb_ZdsdSfkqkHztj", headJe("txtJehj"));
        row("frmtj_Qtszd_ZdsdLlmx", headJe("txtJehj") + L{text("WhichSzxmName", "报表.收支项目名称", "own")});
        row("frmtj_Qtszd_ZdsdAszxmHz", headJe("txtJehj"));
        // The variety form's design names no print set; it prints the cost and profit
        // totals as the sales statistics do.
        row("frmtj_Sphz_Pfxsd", headJe("txtResultJehj") + money("Cbhj", "报表.成本合计", "txtResultCbhj") +
                                    money("Lrhj", "报表.利润合计", "txtResultLrhj"));

        // Net sales: the condition note, then sales, returns and net totals.
        const auto netSales = [&](const char* form, const char* xs, const char* th, const char* sx) {
            const auto box = [](const char* stem, const char* what) { return QStringLiteral("txt%1%2").arg(QLatin1String(stem), QLatin1String(what)); };
            L rows = jls + L{text("OtherCondition", "报表.过滤条件", "condition note")};
            const struct { const char* stem; const char* name; const char* words; } parts[] = {
                {xs, "Xs", "销售"}, {th, "Th", "退货"}, {sx, "Sx", "实销"}};
            for (const auto& p : parts) {
                const QByteArray sl = QByteArray(p.name) + "Slhj", je = QByteArray(p.name) + "Jehj";
                const QByteArray slCaption = "报表." + QByteArray(p.words) + "数量合计", jeCaption = "报表." + QByteArray(p.words) + "金额合计";
                rows << num(sl, slCaption, box(p.stem, "Slhj").toLatin1()) << money(je, jeCaption, box(p.stem, "Jehj").toLatin1());
            }
            row(form, rows);
        };
        netSales("frmtj_Pfsx_AspHz", "Pfxs", "Pfth", "Pfsx");
        netSales("frmtj_Lssx_AspHz", "Lsxs", "Lsth", "Lssx");
        netSales("frmtj_Pfsx_AkhHz", "Xs", "Th", "Sx");
        netSales("frmtj_Lssx_AkhHz", "Xs", "Th", "Sx");
        netSales("frmtj_Pfsx_AsplbHz", "Pfxs", "Pfth", "Pfsx");
        row("frmtj_Pfthd_AkhHz", headSlJe + L{text("OtherCondition", "报表.过滤条件", "condition note")});
        for (const char* form : {"frmtj_Lsxsd_YwyTc_ASpHz", "frmtj_Lsxsd_YwyTc_SpTcMx"})
            row(form, headSlJe + money("Tchj", "报表.提成合计", "txtTchj") + L{text("YwyName", "报表.业务员名称", "own")});

        // Stock.
        const L values = money("Cbjehj", "报表.成本金额合计", "txtCbjehj") + money("Pfszhj", "报表.批发市值合计", "txtPfszhj") +
                         money("Lsszhj", "报表.零售市值合计", "txtLsszhj");
        const QString ck = text("CkName", "报表.仓库名称", "warehouse list"), kc = text("KcTiaojian", "报表.库存条件", "condition note");
        row("frmtj_Kcbb_Kctj", headSl("txtSlhj") + values +
                                   L{ck, kc, text("SpTmTiaojian", "报表.商品条码", "barcode text"), text("SpCodeTiaojian", "报表.商品类别码", "category text")});
        row("frmtj_Kcbb_Xycgdsp", jls + L{ck});
        row("frmtj_Kcbb_Kctddsp", jls + L{ck});
        // The goods stock form's capital words carry no "报表." before their caption.
        row("frmtj_Spkc", headSl("txtSlhj") + L{num("Cbjehj", "报表.成本金额合计", "txtCbjehj"),
                                                 QStringLiteral("CbjehjCnMoney|成本金额合计(中文大写)|202|words of txtCbjehj"),
                                                 text("QryNote", "报表.检索条件", "condition note")});
        // Its goods text reads "所有商品" when empty, not the stock list's "无指定条件".
        row("frmtj_Kcbb_Hglskc", jls + L{text("BeginDate", "报表.期初日期", "own"), text("EndDate", "报表.期末日期", "own", 135), ck, kc,
                                         text("SpTmTiaojian", "报表.商品条码", "own")});
        row("frmtj_Kcbb_GysDgspKctj", headSl("txtSlhj") + values + L{ck, kc});
        row("frmtj_Kcbb_GysDgspXstj", headSlJe);
        return out;
    }
    void everyPrintParameterAsDesigned_data()
    {
        QTest::addColumn<QStringList>("designed");
        for (const auto& [form, rows] : designedPrintSets()) QTest::newRow(qPrintable(form)) << rows;
    }
    void everyPrintParameterAsDesigned()
    {
        QFETCH(QStringList, designed);
        const QString form = QString::fromLatin1(QTest::currentDataTag());
        const ReportDef* def = FindReportDef(form);
        QVERIFY2(def, qPrintable(form));
        QVERIFY2(def->builder.isEmpty(), qPrintable(form + " prints through " + def->builder));
        // Each totals box a figure of its own, so that the one a value came from shows.
        RptPrintValues v;
        QHash<double, QString> boxOf;
        for (const RptTotal& t : def->totals) {
            const double value = 100 + 11 * double(boxOf.size());
            v.totals.insert(t.box, value);
            boxOf.insert(value, t.box);
        }
        const auto from = [&](double value) { return boxOf.value(value, QStringLiteral("(no totals box)")); };
        const RptTjHead head = RptHeadOf(*def, v, [](const QString&) { return true; });
        QStringList got{QStringLiteral("head Jls")};
        if (head.slhj != -999999999) got << QStringLiteral("head Slhj ") + from(head.slhj);
        if (head.jehj != -999999999) got << QStringLiteral("head Jehj ") + from(head.jehj);
        for (const RptOwnPara& p : def->paras) {
            QString source;
            switch (p.source) {
            case RptParaSource::Total: source = p.box; break;
            case RptParaSource::TotalCapital: source = QStringLiteral("words of ") + p.box; break;
            case RptParaSource::CkText: source = QStringLiteral("warehouse list"); break;
            case RptParaSource::CondNote: source = QStringLiteral("condition note"); break;
            case RptParaSource::TmText: source = QStringLiteral("barcode text"); break;
            case RptParaSource::CodeText: source = QStringLiteral("category text"); break;
            case RptParaSource::Own: source = QStringLiteral("own"); break;
            }
            // A total's box is one the form has.
            if (!p.box.isEmpty() && !v.totals.contains(p.box)) source += QStringLiteral(" (no such totals box)");
            got << QStringLiteral("%1|%2|%3|%4").arg(p.name, p.caption).arg(p.type).arg(source);
        }
        QCOMPARE(got, designed);
    }

    // The table above names every row that prints its own set, but one; each other row
    // prints through a builder and has no parameters of its own.  The one left out is the
    // asset summary, whose print routine adds its only parameter (its print time).
    void everyOwnSetInTheTable()
    {
        QStringList designed{QStringLiteral("frmtj_Cwbb_Zczb")};
        for (const auto& [form, rows] : designedPrintSets()) designed << form;
        QStringList own;
        for (const ReportDef* d : ReportDefs()) {
            if (d->builder.isEmpty())
                own << d->formName;
            else
                QVERIFY2(d->paras.empty(), qPrintable(d->formName + " prints through " + d->builder + " and has parameters of its own"));
        }
        own.sort();
        designed.sort();
        QCOMPARE(own, designed);
    }

    // Every row that prints through a statistics builder is taken by it.
    void everyRowTakesItsBuilder()
    {
        int held = 0;
        for (const ReportDef* d : ReportDefs()) {
            if (d->builder.isEmpty()) continue;
            const QString fault = TjBuilderFault(d->builder, d->formName, d->tjBill, d->tjKind, d->zdxxs);
            QVERIFY2(fault.isEmpty(), qPrintable(d->formName + QStringLiteral(" at ") + ReportDefPlace(*d) + QStringLiteral(": ") + fault));
            QVERIFY2(!ReportDefPlace(*d).isEmpty(), qPrintable(d->formName + QStringLiteral(" was registered without its place")));
            ++held;
        }
        QVERIFY(held > 0);
    }

    // A right a row's column, sort entry, total or print parameter names that the
    // function tree lacks (its name misspelt, or a right of the neighbour's program) is
    // told at the line the piece is written on, with the row's place; the program's rows
    // name none.
    void rightsTheTreeLacksTold()
    {
        for (const ReportDef* d : ReportDefs()) QVERIFY2(ReportDefRightFaults(*d).isEmpty(), qPrintable(ReportDefRightFaults(*d).join(u'\n')));
        const ReportDef* from = FindReportDef(QStringLiteral("frmtj_Pfxsd_ZdsdZdspLlywls"));
        QVERIFY(from);
        ReportDef row = *from;
        row.formName = QStringLiteral("frmtj_Pfxsd_ZdsdZdspLlywlsCopy");
        row.columns.push_back(RptCol(QStringLiteral("PfxsdMxCb"), QStringLiteral("成本"), 1230, flex::flexAlignRightCenter,
                                     flex::flexDTDouble, QStringLiteral("SpCbjGl")));
        const int columnLine = __LINE__ - 2;
        row.sorts.push_back(RptSortRow({QStringLiteral("成本"), QStringLiteral("PfxsdMxCb"), QString(), QStringLiteral("SpCbj-Gl")}));
        const int sortLine = __LINE__ - 1;
        row.totals.push_back(RptTotalRow({QStringLiteral("txtCbhj"), QStringLiteral("成本合计"), QStringLiteral("PfxsdMxCb"), QStringLiteral("SpCb_Gl")}));
        const int totalLine = __LINE__ - 1;
        RptOwnPara para;
        para.name = QStringLiteral("Cbhj");
        para.right = QStringLiteral("Cbj_Gl");
        row.paras.push_back(para);
        // A row not registered is named by the place its family gave it.
        const QString rowPlace = row.place;
        QVERIFY(!rowPlace.isEmpty());
        const QString at = QStringLiteral("report row \"frmtj_Pfxsd_ZdsdZdspLlywlsCopy\" at ");
        const QString tree = QStringLiteral(", which is no right of the function tree (FunctionTreeNodes(), src/data/functiontree.cpp)");
        const QStringList want = {
            at + QStringLiteral("tests/reports/tst_reportdefs.cpp:%1 (the row at %2): its column \"PfxsdMxCb\" stands behind the right \"SpCbjGl\"")
                     .arg(columnLine)
                     .arg(rowPlace) + tree,
            at + QStringLiteral("tests/reports/tst_reportdefs.cpp:%1 (the row at %2): its sort entry \"成本\" stands behind the right \"SpCbj-Gl\"")
                     .arg(sortLine)
                     .arg(rowPlace) + tree,
            at + QStringLiteral("tests/reports/tst_reportdefs.cpp:%1 (the row at %2): its total \"成本合计\" (txtCbhj) stands behind the right \"SpCb_Gl\"")
                     .arg(totalLine)
                     .arg(rowPlace) + tree,
            at + rowPlace + QStringLiteral(": its print parameter \"Cbhj\" stands behind the right \"Cbj_Gl\"") + tree};
        const QStringList faults = ReportDefRightFaults(row);
        QCOMPARE(faults.size(), want.size());
        for (int i = 0; i < want.size(); ++i) QVERIFY2(faults[i].startsWith(want[i]), qPrintable(faults[i] + QStringLiteral("\nnot\n") + want[i]));
        // A right of the tree, in any letter case, is one.
        for (RptColumn& c : row.columns) c.right = c.right.isEmpty() ? c.right : QStringLiteral("spcbj_GL");
        row.sorts.clear();
        row.totals.clear();
        row.paras.clear();
        QCOMPARE(ReportDefRightFaults(row), QStringList());
    }

    // A row whose leaf names a folder the report tree lacks, or that accepts a context no
    // chosen record has, stops the start with the row and its place.  (Last: the row
    // stays in the table.)
    void unknownFolderAndContextNamed()
    {
        static ReportDef row;
        row.formName = QStringLiteral("frmtj_Test_ZdsdZdxxAckHz");
        row.zdxxs = {enmTjZdxx_Zdck, 8};
        row.tree = {{QStringLiteral("Knd_Xsbb_Nowhere"), enmTjZdxx_Zdck}};
        QVERIFY(RegisterReportDef(&row, QStringLiteral("row 1 of TestRows (tests/reports/tst_reportdefs.cpp:1)")));
        const QString all = registryfaults::Faults().join(u'\n');
        for (const QString& part :
             {QStringLiteral("report row \"frmtj_Test_ZdsdZdxxAckHz\" at row 1 of TestRows (tests/reports/tst_reportdefs.cpp:1): "
                             "the report tree has no folder \"Knd_Xsbb_Nowhere\""),
              QStringLiteral("report row \"frmtj_Test_ZdsdZdxxAckHz\" at row 1 of TestRows (tests/reports/tst_reportdefs.cpp:1): "
                             "no chosen-record context has the value 8")})
            QVERIFY2(all.contains(part), qPrintable(all));
    }
};

TVRN_TEST_MAIN(TestReportDefs)
#include "tst_reportdefs.moc"
