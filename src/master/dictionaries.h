#pragma once
// The eight small dictionaries (warehouses, settlement, shipping and payment ways,
// income and expense items, price-adjustment, other stock-in and stock-out reasons):
// rows of a number, a name and a remark, each with a list window frmyw_<Stem>_View and
// two entry dialogs frmyw_<Stem>_New and frmyw_<Stem>_Edit.  One stem table describes
// them; the windows are thin classes over the list and entry engines.
#include "engine/masterentry.h"
#include "engine/masterlist.h"
#include "platform/registryfaults.h"
#include <QSize>
#include <QString>
#include <vector>

struct DictKind {
    QString stem;            // "Jsfs"
    QString kindWord;        // "结算方式": the delete messages
    QString listCaption;     // "浏览结算方式"
    QString newCaption;      // "新增《结算方式》"
    QString editCaption;     // "修改《结算方式》"
    QSize listTwips;         // client size of the list window
    bool listCentred = true;
    bool dialogCentred = true;
    // The tool tip of a duplicate name on leaving the box ("简称" for warehouses).
    QString nameLeaveTip = QStringLiteral("数据库中已存在一条相同名称的记录!");
    QString editNameLabel = QStringLiteral("*名称(&N)");  // the price-adjustment reasons say "*原因(&N)"
    int boxWidthPixels = 220;  // the two kinds of reasons have wider boxes
    bool closeBox = false;     // income and expense items
    QStringList newTabOrder;   // empty: number, name, remark, 保存, 退出
    QStringList editTabOrder;
    long (*addnew)(const QString&, const QString&, const QString&) = nullptr;
    bool (*update)(const QString&, const QString&, const QString&, long) = nullptr;
    // The line the row is written on, which the build's check of the rows names.
    registryfaults::Where where = {};

    QString Table() const { return QStringLiteral("T") + stem; }
};

// The eight rows, in the order the dictionaries are kept: Ck, Jsfs, Qtccyy, Qtjcyy, Szxm, Tjyy,
// Yhfs, Zffs.
const std::vector<DictKind>& DictKinds();
// The row of a stem, without regard to case; nullptr when none.
const DictKind* FindDictKind(const QString& stem);
// What of the rows disagrees with the forms, the tables and the master writers: one text
// a fault, naming the row's line and the mend; the build, the start and every test
// program run it over DictKinds() (registryfaults).
QStringList DictKindFaults(const std::vector<DictKind>& kinds);

// The entry dialog and list window descriptions of a dictionary.
masterentry::EntryDef DictEntryDef(const DictKind& kind, masterentry::EntryMode mode);
masterlist::ListDef DictListDef(const DictKind& kind);

// The entry dialog of a dictionary.
class DictEntryDialog : public masterentry::EntryDialog {
    Q_OBJECT
public:
    DictEntryDialog(const QString& stem, masterentry::EntryMode mode, QWidget* parent = nullptr);
};

// The list window of a dictionary shown modally, and the one shown beside the others.
class DictListDialog : public masterlist::MasterListDialog {
    Q_OBJECT
public:
    explicit DictListDialog(const QString& stem, QWidget* parent = nullptr);
};
class DictListWidget : public masterlist::MasterListWidget {
    Q_OBJECT
public:
    explicit DictListWidget(const QString& stem, QWidget* parent = nullptr);
};

// The registered windows, one class each under its own name.
#define TVRN_DICT_ENTRY(cls, stem, mode)                                                             \
    class cls : public DictEntryDialog {                                                          \
    public:                                                                                       \
        explicit cls(QWidget* parent = nullptr) : DictEntryDialog(QStringLiteral(stem), mode, parent) {} \
    };
#define TVRN_DICT_FORMS(stem)                                                                     \
    TVRN_DICT_ENTRY(frmyw_##stem##_New, #stem, masterentry::EntryMode::New)                       \
    TVRN_DICT_ENTRY(frmyw_##stem##_Edit, #stem, masterentry::EntryMode::Edit)

TVRN_DICT_FORMS(Ck)
TVRN_DICT_FORMS(Jsfs)
TVRN_DICT_FORMS(Qtccyy)
TVRN_DICT_FORMS(Qtjcyy)
TVRN_DICT_FORMS(Szxm)
TVRN_DICT_FORMS(Tjyy)
TVRN_DICT_FORMS(Yhfs)
TVRN_DICT_FORMS(Zffs)

#define TVRN_DICT_VIEW(stem, base)                                                                \
    class frmyw_##stem##_View : public base {                                                     \
    public:                                                                                       \
        explicit frmyw_##stem##_View(QWidget* parent = nullptr) : base(QStringLiteral(#stem), parent) {} \
    };

TVRN_DICT_VIEW(Ck, DictListDialog)
TVRN_DICT_VIEW(Jsfs, DictListDialog)
TVRN_DICT_VIEW(Qtjcyy, DictListDialog)
TVRN_DICT_VIEW(Szxm, DictListDialog)
TVRN_DICT_VIEW(Tjyy, DictListDialog)
TVRN_DICT_VIEW(Yhfs, DictListDialog)
TVRN_DICT_VIEW(Zffs, DictListDialog)
// The other stock-out reasons open beside the other windows.
TVRN_DICT_VIEW(Qtccyy, DictListWidget)
