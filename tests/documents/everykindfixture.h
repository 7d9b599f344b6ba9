#pragma once
// Every document kind's New form of the engine, filled and saved as a clerk does it:
// the kinds, the ground they all save on, the header choices and one line.
#include "stockkindsfixture.h"
#include "documents/engine/docnewform.h"
#include "documents/recipe/wholegoods.h"
#include "documents/settlement/settlementkind.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include <QDialog>

namespace everykindfx {

using testsupport::Exec;

// The document kinds whose New and Edit forms are the engine's.
inline QStringList EngineFormKinds()
{
    QStringList out;
    for (const DocFormRow* r : DocFormRows()) {
        const DocKind& k = r->Kind();
        if (!*k.formNew || !*k.formEdit) continue;
        // The stock-take summary's New form takes zone stock-takes, not typed lines.
        if (!FindSettlementKind(k.Code()) && k.Code() != QStringLiteral("Pdhzd")) out << k.Code();
    }
    return out;
}

// Every question a save may ask takes its default answer; every dialog it opens is
// closed as it stands.
struct Answers {
    Answers() { SetModalRunner([](QDialog& d) { return d.result(); }); }
    ~Answers() { SetModalRunner({}); }
};

// The ground every kind's form saves on: the stock rebuild's masters and openings, the
// states every database is made with, a customer category (the sales read it for
// their price), an income item and a price-adjustment reason.
inline void EveryKindsGround(DbEngine e)
{
    testsupport::UseMainDatabase(e);
    rebuildfx::Master();
    rebuildfx::Openings();
    Exec("insert into TDdzt (DdztId, DdztNum, DdztName) values (1,'01','执行中')");
    Exec("insert into TFqpddzt (FqpddztId, FqpddztNum, FqpddztName) values (1,'01','未汇总')");
    Exec("insert into TKhlb (KhlbId, KhlbParentId, KhlbCode, KhlbName, KhlbDefPrice, KhlbKhPriceSameStep) values (1,0,'01','批发',0,1)");
    Exec("update TKh set KhKhlbId=1");
    Exec("insert into TSzxm (SzxmId, SzxmName) values (1,'房租')");
    Exec("insert into TTjyy (TjyyId, TjyyName) values (1,'调价')");
}

inline QString Boxes()
{
    QStringList texts;
    for (const MsgBoxRecord& b : MsgBoxResponder::Records()) texts << b.text;
    return texts.join(u'\n');
}

// Every header choice that is still open takes the first item offered; a transfer's
// warehouse in takes the second, unlike its warehouse out.
inline void ChooseEveryCombo(DocNewForm& f)
{
    for (ComboBox* c : f.findChildren<ComboBox*>()) {
        const int want = c->objectName() == QStringLiteral("cboCkIn") ? 1 : 0;
        if (c->ListCount() > want && (c->ListIndex() < 0 || want)) c->SetListIndex(want);
    }
}

// Types a quantity into a line's cell as the grid's editor commits it.
inline void TypeQuantity(DocNewForm& f, int row, const QString& text)
{
    const int col = f.grdMx->ColIndex(f.Kind().LineStem() + QStringLiteral("Sl"));
    if (col < 0) return;
    VSFlexGridModel* m = f.grdMx->Model();
    f.grdMx->SetRow(row);
    f.grdMx->SetCol(col);
    m->setData(m->index(row - f.grdMx->FixedRows(), col), text, Qt::EditRole);
}

// A New form with every header choice made and one line of goods 21, quantity 2 (an
// assembly's or splitting's whole goods 24); a kind without lines keeps its header.
inline void FillNewForm(DocNewForm& f)
{
    ChooseEveryCombo(f);
    if (auto* whole = qobject_cast<WholeGoodsNewForm*>(&f)) QVERIFY2(whole->InitRowById_Whole(24, 1), qPrintable(Boxes()));
    if (!f.Row().save.hasLines) return;
    QVERIFY2(static_cast<SpLineTarget&>(f).InitRowById(21, f.BlankRow()), qPrintable(Boxes()));
    TypeQuantity(f, f.FirstLineRow(), QStringLiteral("2"));
}

} // namespace everykindfx
