/*
 * Builds the rows and windows the goods pop-up tests work on. FillFixture selects the database
 * first, then inserts goods, packages, pictures, customers and suppliers, partly through the Goods
 * and Picture helpers. Operator replaces the modal runner, so a test's own function acts on a
 * dialog while it is shown. The three forms implement the target interfaces and log every push in
 * calls, and LineForm and AgreedPriceForm also change their grids. LineForm fills its combos from
 * the database when constructed, so run FillFixture before creating one.
 */
#pragma once
// The goods, categories, pictures, customers and suppliers the goods pop-up tests
// read, and small target windows of each call-back kind: a line form (the document
// forms' InitRowById, with customer and supplier combos), a customer-window-like
// agreed-price target and a salesman-like commission target.
#include "testsupport.h"
#include "dbfixture.h"
#include "data/dal.h"
#include "data/globals.h"
#include "data/dialect.h"
#include <QDialog>
#include "grids/combos.h"
#include "grids/gridfw.h"
#include "grids/newrow.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "popups/pushtargets.h"
#include <QBuffer>
#include <QImage>
#include <QVBoxLayout>
#include <functional>

namespace popfx {

using testsupport::Exec;

// A JPEG of one colour, w × h pixels.
inline QByteArray Jpeg(const QColor& c, int w = 300, int h = 200)
{
    QImage img(w, h, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the fill must come before the save.
    img.fill(c);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    // JPEG is lossy even at quality 90, so compare decoded colours with a tolerance rather than
    // for equality with c.
    img.save(&buf, "JPG", 90);
    return bytes;
}

inline void Goods(long id, const QString& code, const QString& tm, const QString& num, const QString& name, long lb,
                  bool visible, double kc = 0, double pfj = 0, double jhj = 0)
{
    // The last two values are derived: SpLsj is pfj * 1.2 and SpCbj repeats jhj. Goods 11, with
    // 2.5 and 1.8, gets 3 and 1.8.
    Exec("insert into TSp (SpId, SpCode, SpTm, SpNum, SpName, SpGgxh, SpJldw, SpSplbId, SpVisible, SpKc, SpPfj, SpJhj, "
         "SpLsj, SpCbj) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
         {qlonglong(id), code, tm, num, name, QStringLiteral("500ml"), QStringLiteral("瓶"), qlonglong(lb),
          int(GetBolAsInt(visible)), kc, pfj, jhj, pfj * 1.2, jhj});
}

inline void Picture(double id, long spId, long index, const QString& num, const QString& name, const QByteArray& image)
{
    // The values follow the column list, not the parameter order: index is passed before num but
    // bound after name.
    Exec("insert into TSpPic (SpPicId, SpPicSpId, SpPicNum, SpPicName, SpPicIndex, SpPicBz, SpPicNDate, SpPicEDate, "
         "SpPicImage) values (?,?,?,?,?,?,?,?,?)",
         {id, qlonglong(spId), num, name, qlonglong(index), QStringLiteral("备注") + num,
          QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)), image});
}

// The main database and the configuration store with the fixture rows.
inline void FillFixture()
{
    testsupport::UseMainDatabase(testsupport::CurrentEngine());
    testsupport::CreateCfgStore();
    penmSetting_PackageNoteType = 1;
    // Category 2 sits under 1, category 3 points to a parent 99 that is not inserted here, and
    // category 4 has no goods.
    Exec("insert into TSplb (SplbId, SplbParentId, SplbCode, SplbName) values "
         "(1,0,'01','食品'),(2,1,'0101','饮料'),(3,99,'02','无上级'),(4,0,'03','空分类')");
    // The rows differ on purpose-relevant points: 690 starts the SpTm of goods 11 and 12 but only
    // ends that of 13, 13 is also not visible and has no stock, the name of 12 holds an apostrophe
    // and the SpNum of 14 a comma.
    Goods(11, "0101-001", "690123", "A-1", "可乐 500ml", 2, true, 30, 2.5, 1.8);
    Goods(12, "0101-002", "690456", "A-2", "雪碧's 瓶", 2, true, 5, 2.4, 1.7);
    Goods(13, "0101-003", "123690", "B-1", "芬达 停售", 2, false, 0, 2.2, 1.6);
    Goods(14, "01-001", "555", "C,1", "饼干", 1, true, 7, 6, 4);
    // Trade in goods2fixture.h adds packages 3 to 5 to the same goods, so keep the ids here clear
    // of those.
    Exec("insert into TSpPackage (SpPackageId, SpPackageSpId, SpPackageName, SpPackageRate, SpPackageVisible) values "
         "(1,11,'箱',12,?),(2,11,'隐藏',6,0)",
         {int(GetBolAsInt(true))});
    // Picture 102 goes in before 101, so insertion order differs from SpPicIndex order. Only 101
    // is 640 × 480; the others take the default size.
    Picture(102, 11, 2, "P-2", "背面", Jpeg(Qt::blue));
    Picture(101, 11, 1, "P-1", "正面", Jpeg(Qt::red, 640, 480));
    Picture(103, 11, 3, "P-3", "侧面", Jpeg(Qt::green));
    Exec("insert into TKh (KhId, KhName) values (201,'甲客户'),(202,'乙客户')");
    Exec("insert into TGys (GysId, GysName) values (301,'甲供应商'),(302,'乙供应商')");
    const QDateTime at(QDate(2026, 2, 3), QTime(4, 5, 6));
    // Customer 201 has prices for goods 11, 12 and the invisible 13; customer 202 only for 14.
    Exec("insert into TKhSp (KhSpId, KhSpKhId, KhSpSpId, KhSpDfhh, KhSpDj, KhSpEDate) values "
         "(1,201,11,'KH-COLA',3,?),(2,201,12,'KH-SPR',2,?),(3,201,13,'KH-FAN',1,?),(4,202,14,'B-14',9,?)",
         {at, at, at, at});
    // Supplier 302 gets no row, which gives the case of a supplier without goods of its own.
    Exec("insert into TGysSp (GysSpId, GysSpGysId, GysSpSpId, GysSpDfhh, GysSpDj, GysSpEDate) values "
         "(1,301,11,'GY-1',1.5,?),(2,301,14,'GY-2',4,?)",
         {at, at});
}

// The operator's part while a dialog is shown; the dialogs shown, in order.
struct Operator {
    QStringList shown;
    // May stay empty; the runner then returns the dialog's current result, which is Rejected for a
    // fresh QDialog. To return another result it must call accept or done.
    std::function<void(QDialog&)> act;
    Operator()
    {
        // The runner captures this, so the object must stay in place while installed. The name is
        // logged before act runs, so a dialog opened from within act is listed after its opener.
        SetModalRunner([this](QDialog& d) {
            shown << d.objectName();
            if (act) act(d);
            return d.result();
        });
    }
    // Installs an empty runner instead of the previous one, so Operators must not be nested.
    ~Operator() { SetModalRunner({}); }
};

inline QStringList Column(const VSFlexGrid& g, const char* key)
{
    QStringList out;
    const int c = g.ColIndex(QString::fromLatin1(key));
    for (int r = g.FixedRows(); r < g.Rows(); ++r) out << g.TextMatrix(r, c);
    return out;
}

// A document-like line form: its grid ends in the blank entry row; goods pushed into
// the blank row fill it and a new blank row follows.
class LineForm : public QWidget, public SpLineTarget {
public:
    VSFlexGrid* grdMx;
    ComboBox* cboKh;
    ComboBox* cboGys;
    QStringList calls;
    explicit LineForm(const QString& name = QStringLiteral("frmyw_Pfxsd_New"))
    {
        setObjectName(name);
        grdMx = new VSFlexGrid(this, QStringLiteral("grdMx"));
        cboKh = new ComboBox(this, QStringLiteral("cboKh"));
        cboGys = new ComboBox(this, QStringLiteral("cboGys"));
        auto* lay = new QVBoxLayout(this);
        lay->addWidget(cboKh);
        lay->addWidget(cboGys);
        lay->addWidget(grdMx);
        // InitRowById and addBlank address these columns by number (1 SpName, 2 SpId, 3 RowState),
        // so the order must not change.
        grdMx->DefineColumns({{"Fix", "", 300, 30}, {"SpName", "名称", 2000, 15}, {"SpId", "", 0, 30, true},
                              {"RowState", "", 0, 30, true}});
        grdMx->SetRows(1);
        addBlank();
        FillCboFromTable(*cboKh, "TKh", "KhId", "KhName", "Order by KhName");
        FillCboFromTable(*cboGys, "TGys", "GysId", "GysName", "Order by GysName");
        // Nothing is selected at the start, so selectedId gives -1 until a test picks an entry.
        cboKh->SetListIndex(-1);
        cboGys->SetListIndex(-1);
    }
    void addBlank()
    {
        grdMx->AddItem(QString());
        grdMx->SetTextMatrix(grdMx->Rows() - 1, 3, rowstate::kBlank);
    }
    long selectedId(ComboBox* c) const { return c->ListIndex() < 0 ? -1 : c->ItemData(c->ListIndex()); }
    // On a new form, InitRowById(11, 1) fills row 1 and adds blank row 2. A second call on row 1
    // replaces the goods but adds no row.
    bool InitRowById(long lngSpId, long lngRow) override
    {
        calls << QStringLiteral("%1@%2").arg(lngSpId).arg(lngRow);
        grdMx->SetTextMatrix(int(lngRow), 1, GetSpNameBySpId(lngSpId));
        grdMx->SetTextMatrix(int(lngRow), 2, QString::number(lngSpId));
        // Must be read before the state is overwritten below, or no new blank row would ever
        // follow.
        const bool wasBlank = grdMx->TextMatrix(int(lngRow), 3) == rowstate::kBlank;
        grdMx->SetTextMatrix(int(lngRow), 3, rowstate::kNew);
        if (wasBlank) addBlank();
        return true;
    }
};

// A customer-window-like target: each pushed goods item becomes a new agreed-price row
// just below row lngRow, which becomes current; goods already listed are skipped.
class AgreedPriceForm : public QWidget, public SpAgreedPriceTarget {
public:
    VSFlexGrid* grdSellInfo;
    QStringList calls;
    explicit AgreedPriceForm(const QString& name = QStringLiteral("frmyw_Kh_Syb"))
    {
        setObjectName(name);
        grdSellInfo = new VSFlexGrid(this, QStringLiteral("grdSellInfo"));
        grdSellInfo->DefineColumns({{"Fix", "", 300, 30}, {"SpId", "", 900, 15}, {"Price", "", 900, 15}});
        grdSellInfo->SetRows(1);
    }
    void InitRowById(long lngSpId, long lngRow, bool blnUseThisPrice, double dblPrice) override
    {
        // Logged before the duplicate check, so skipped goods appear too, for example as
        // 11@0:T:2.5.
        calls << QStringLiteral("%1@%2:%3:%4").arg(lngSpId).arg(lngRow).arg(blnUseThisPrice ? "T" : "F").arg(dblPrice);
        if (FindGrdRowByColText(*grdSellInfo, "SpId", QString::number(lngSpId)) >= 1) return;
        // lngRow 3 gives row 4; a value such as -1 is raised to the first row below the header.
        const int at = qMax(int(lngRow) + 1, grdSellInfo->FixedRows());
        // The leading tab leaves the Fix column empty; without blnUseThisPrice the price is 0.
        grdSellInfo->AddItem(QStringLiteral("\t%1\t%2").arg(lngSpId).arg(blnUseThisPrice ? dblPrice : 0.0), at);
        grdSellInfo->SetRow(at);
    }
};

// A salesman-like target: one commission row per goods item, no row number.
class BonusRateForm : public QWidget, public SpBonusRateTarget {
public:
    VSFlexGrid* grdBonusRate;
    QStringList calls;
    BonusRateForm()
    {
        setObjectName(QStringLiteral("frmyw_Ywy_View"));
        grdBonusRate = new VSFlexGrid(this, QStringLiteral("grdBonusRate"));
        grdBonusRate->DefineColumns({{"Fix", "", 300, 30}, {"SpId", "", 900, 15}});
        grdBonusRate->SetRows(1);
    }
    // Logs the id and leaves the grid as constructed, so check calls, not rows.
    void InitBonusRateRowById(long lngSpId) override { calls << QString::number(lngSpId); }
};

} // namespace popfx
