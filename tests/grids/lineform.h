/*
 * Builds a widget around one goods grid and keeps the derived figures of its lines in step with
 * what is typed or pushed in. Goods arrive through InitRowById and typed edits through
 * grdMx_AfterEdit; both end in recompute, which rewrites amount, cost and profit and recolours the
 * line. RowState is the shared record of what a line is, so it must be read before it is
 * overwritten. The layout is loaded in the constructor and saved in the destructor.
 */
#pragma once
// A small wholesale-sale-like line form for the grid tests: its line grid keeps its
// layout, ends in the blank entry row and recomputes a line's amount and profit
// after an edit.
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "grids/newrow.h"
#include "platform/conv.h"
#include "platform/vsgrid.h"
#include <QVBoxLayout>

class frmTest_Pfxsd : public QWidget {

public:
    VSFlexGrid* grdMx;
    explicit frmTest_Pfxsd(bool withNewColumn = false, bool withoutSpTm = false, bool withPrice2 = false)
    {
        // The layout is loaded and saved under this name, so it has to be set before
        // LoadGrdSetting runs.
        setObjectName(QStringLiteral("frmTest_Pfxsd"));
        grdMx = new VSFlexGrid(this, QStringLiteral("grdMx"));
        auto* lay = new QVBoxLayout(this);
        lay->addWidget(grdMx);
        std::vector<VSFlexGrid::ColumnSpec> cols = {
            {"Fix", "", 300, 30},           {"SpCode", "编号", 1200, 15},    {"SpTm", "条码", 1500, 0},
            {"SpName", "名称", 2000, 15},   {"SpJldw", "单位", 600, 15},     {"PfxsdMxPfj", "单价", 900, 0, false, flex::flexDTDouble},
            {"PfxsdMxSl", "数量", 900, 0, false, flex::flexDTDouble},        {"PfxsdMxJe", "金额", 1000, 15, false, flex::flexDTDouble},
            {"PfxsdMxCbj", "成本价", 900, 15}, {"PfxsdMxCb", "成本", 900, 15}, {"PfxsdMxLr", "利润", 900, 15},
            {"PfxsdMxPackage", "", 0, 30, true}, {"PfxsdMxPackageNote", "包装", 1500, 15},
            {"SpId", "", 0, 30, true},      {"PfxsdMxId", "", 0, 30, true},  {"RowState", "", 0, 30, true}};
        // Index 2 is SpTm. Cells are reached by key, so dropping the column shifts no other
        // access.
        if (withoutSpTm) cols.erase(cols.begin() + 2);
        if (withNewColumn) cols.push_back({"PfxsdMxBz", "备注", 1800, 0});
        if (withPrice2) cols.push_back({"SpPfj2", "批发价2", 900, 15});
        grdMx->DefineColumns(cols);
        grdMx->SetFixedCols(1);
        connect(grdMx, &VSFlexGrid::AfterEdit, this, [this](int r, int c) { grdMx_AfterEdit(r, c); });
        connect(grdMx, &VSFlexGrid::RowColChange, this, [this] { ShowRowIcons(*grdMx); });
        LoadGrdSetting(objectName(), *grdMx);
        // Runs after the stored layout is loaded, so the hiding by right is applied last.
        if (withPrice2) HidePriceColsByRight(*grdMx);
    }
    // The grid is a child widget and still exists here, because QWidget deletes its children after
    // this body.
    ~frmTest_Pfxsd() override { SaveGrdSetting(objectName(), *grdMx); }

    int col(const char* key) const { return grdMx->ColIndex(QString::fromLatin1(key)); }
    QString cell(int row, const char* key) const { return grdMx->TextMatrix(row, col(key)); }
    void setCell(int row, const char* key, const QString& t) { grdMx->SetTextMatrix(row, col(key), t); }

    void ReadyForNew()
    {
        grdMx->SetRows(grdMx->FixedRows());
        AddNewRow4Pfxsd(*grdMx, 1);
    }

    // Goods pushed into a row: the blank entry row becomes a new line and a new blank
    // row follows with the quantity standing in the filled row.
    void InitRowById(int row, long spId, const QString& name, double price, double cost)
    {
        setCell(row, "SpId", QString::number(spId));
        setCell(row, "SpName", name);
        setCell(row, "PfxsdMxPfj", conv::NumText(price));
        setCell(row, "PfxsdMxCbj", conv::NumText(cost));
        // Must be read before the next line replaces the state, or no blank row would follow.
        const bool wasBlank = grdMx->ValueMatrix(row, col("RowState")) == 4;
        setCell(row, "RowState", rowstate::kNew);
        recompute(row);
        if (wasBlank) AddNewRow4Pfxsd(*grdMx, grdMx->ValueMatrix(row, col("PfxsdMxSl")));
    }

    void recompute(int row)
    {
        const double sl = grdMx->ValueMatrix(row, col("PfxsdMxSl"));
        const double je = sl * grdMx->ValueMatrix(row, col("PfxsdMxPfj"));
        // With quantity 2, price 5 and cost price 3 the amount is 10, the cost 6 and the profit 4.
        // The profit reads the cost back from its cell, so the cost has to be written first.
        setCell(row, "PfxsdMxJe", conv::NumText(je));
        setCell(row, "PfxsdMxCb", conv::NumText(sl * grdMx->ValueMatrix(row, col("PfxsdMxCbj"))));
        setCell(row, "PfxsdMxLr", conv::NumText(je - grdMx->ValueMatrix(row, col("PfxsdMxCb"))));
        SetGrdRowColor(*grdMx, row, col("PfxsdMxLr"));
    }

public:
    void grdMx_AfterEdit(int row, int c)
    {
        const QString key = grdMx->ColKey(c);
        // QString::compare gives 0 for equal keys, so this leaves when the column is neither
        // quantity nor price.
        if (key.compare("PfxsdMxSl", Qt::CaseInsensitive) && key.compare("PfxsdMxPfj", Qt::CaseInsensitive)) return;
        // A new line keeps its state, because it still has to count as new after later edits.
        if (cell(row, "RowState") == rowstate::kLoaded) setCell(row, "RowState", rowstate::kChanged);
        recompute(row);
        MoveToNextFocusCol(*grdMx);
    }
};
