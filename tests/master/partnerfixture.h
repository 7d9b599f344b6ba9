/*
 * Fills a main database with customer or supplier categories and records, then opens and drives
 * the window that shows them. A Kind chosen from the data row supplies the stem from which the
 * helpers build table and column names, so the same test body serves both kinds. The inserts go
 * through the main connection, so a MasterDb has to exist before the ground is laid, and the
 * ground is laid before the window is opened on it.
 */
#pragma once
// The ground of the customer and supplier window tests: the two kinds as table rows
// over both engines, categories and records written straight to the database, the
// window opened by name as the dispatcher opens it, and small helpers that drive its
// grids and bands and render it to the build folder.
#include "masterfixture.h"
#include "master/engine/partnerwindow.h"
#include "platform/bands.h"
#include "platform/formregistry.h"
#include "platform/treeview.h"
#include "platform/vsgrid.h"
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <memory>

namespace partnerfx {
using partnerwin::PartnerWindow;

// The stem goes straight into SQL and grid keys: for customers col("Name") gives "KhName", for
// suppliers "GysName".
struct Kind {
    bool kh;
    QString s;  // stem
    QString w;  // word
    QString col(const char* suffix) const { return s + QString::fromLatin1(suffix); }
};
inline Kind kindOf(bool kh) { return kh ? Kind{true, "Kh", "客户"} : Kind{false, "Gys", "供应商"}; }

// Each engine is crossed with both kinds. The test reads "engine" itself; currentKind fetches only
// "kh", so that column name must stay the same in both.
inline void kindRows()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<bool>("kh");
    for (DbEngine e : testsupport::Engines())
        for (bool kh : {true, false})
            QTest::newRow(qPrintable(testsupport::EngineName(e) + (kh ? "/customers" : "/suppliers"))) << int(e) << kh;
}
inline Kind currentKind()
{
    QFETCH(bool, kh);
    return kindOf(kh);
}

// A parent of 0 marks a top-level category. For suppliers defPrice and same are dropped, as that
// insert has no such columns.
inline void lb(const Kind& k, long id, long parent, const QString& code, const QString& name, int defPrice = 0, bool same = false)
{
    if (k.kh)
        testsupport::Exec(QStringLiteral("insert into TKhlb (KhlbId, KhlbParentId, KhlbCode, KhlbName, KhlbDefPrice, "
                                         "KhlbKhPriceSameStep) values (?,?,?,?,?,?)"),
                          {qlonglong(id), qlonglong(parent), code, name, defPrice, same ? 1 : 0});
    else
        testsupport::Exec(QStringLiteral("insert into TGyslb (GyslbId, GyslbParentId, GyslbCode, GyslbName) values (?,?,?,?)"),
                          {qlonglong(id), qlonglong(parent), code, name});
}
inline void rec(const Kind& k, long id, long lbId, const QString& code, const QString& num, const QString& name)
{
    const QString s = k.s;
    // One arg call replaces every %1, so with "Kh" the text %1%1lbId becomes KhKhlbId.
    testsupport::Exec(QStringLiteral("insert into T%1 (%1Id, %1%1lbId, %1Code, %1Num, %1Name, %1DefUse%1SpDj, "
                                     "%1AutoUpdate%1SpDj) values (?,?,?,?,?,1,0)")
                          .arg(s),
                      {qlonglong(id), qlonglong(lbId), code, num, name});
}
// Pads to three digits: "01" and 3 give "01-003".
inline QString codeText(const QString& lbCode, int n) { return lbCode + QStringLiteral("-%1").arg(n, 3, 10, QChar('0')); }

// 01 华东 (five records, sub-category 0101 上海 with one), 02 华南 (two, kind 3 for
// customers), 03 华北 (empty).
inline void ground(const Kind& k)
{
    lb(k, 1, 0, QStringLiteral("01"), QStringLiteral("华东"));
    lb(k, 11, 1, QStringLiteral("0101"), QStringLiteral("上海"), 0, true);
    lb(k, 2, 0, QStringLiteral("02"), QStringLiteral("华南"), 3);
    lb(k, 3, 0, QStringLiteral("03"), QStringLiteral("华北"));
    const char* names[] = {"甲", "乙", "丙", "丁", "O'戊"};
    // Ids run 100 to 104 and numbers A1 to A5; the last name carries an apostrophe, which the
    // bound parameter takes unescaped.
    for (int i = 0; i < 5; ++i) rec(k, 100 + i, 1, codeText("01", i + 1), QStringLiteral("A%1").arg(i + 1), QString::fromUtf8(names[i]));
    rec(k, 200, 2, codeText("02", 1), QStringLiteral("B1"), QStringLiteral("子"));
    rec(k, 201, 2, codeText("02", 2), QStringLiteral("B2"), QStringLiteral("丑"));
    rec(k, 300, 11, codeText("0101", 1), QStringLiteral("C1"), QStringLiteral("寅"));
}

inline std::unique_ptr<PartnerWindow> open(const Kind& k)
{
    std::unique_ptr<QWidget> made(formregistry::Create(k.kh ? QStringLiteral("frmyw_Kh_Syb") : QStringLiteral("frmyw_Gys_Syb")));
    auto* w = qobject_cast<PartnerWindow*>(made.get());
    if (!w) return nullptr;
    // Ownership is given up only after the cast has succeeded; a widget of another class is
    // deleted by made and the caller gets nullptr.
    made.release();
    return std::unique_ptr<PartnerWindow>(w);
}
inline void openNode(PartnerWindow& w, const char* key)
{
    TreeNode* n = w.tvwSyb->Nodes().Item(QString::fromLatin1(key));
    w.tvwSyb->SetSelectedItem(n);
    // The handler is called directly, with no mouse event.
    w.tvwSyb_NodeClick(n);
}
inline QString cell(const PartnerWindow& w, int row, const QString& key) { return w.grdList->TextMatrix(row, w.grdList->ColIndex(key)); }
// The list as name=code, top to bottom.
inline void editCell(VSFlexGrid& g, int row, const QString& key, const QString& text)
{
    // The row counts the fixed rows, as in cell, but the model does not: with one fixed row, grid
    // row 1 is model row 0.
    g.Model()->setData(g.Model()->index(row - g.FixedRows(), g.ColIndex(key)), text, Qt::EditRole);
}
inline bool enabled(PartnerWindow& w, const QString& band, const QString& tool)
{
    // Runs first, so that the state read next is the one it leaves.
    w.EnableBandTools(band);
    return w.mnuMain->Bands(band)->Tools(tool)->Enabled();
}
} // namespace partnerfx
