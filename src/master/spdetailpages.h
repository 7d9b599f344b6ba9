#pragma once
// The detail pages of the goods window, as one table: for each page its key, grid,
// caption, band and menu-bar entry, columns, loader statement, the statement that
// reads one new row, and its delete rule (table, id and name columns, question and
// the word of the refusal).  One loader and one delete routine of the window serve every page from
// its row.
#include "engine/masterlist.h"
#include <QString>
#include <vector>

struct SpDetailPage {
    QString grid;       // "grdPackage"
    QString caption;    // "其它包装&1"
    QString key;        // "Package"
    QString band;       // "bndPackage"; empty: none
    QString barTool;    // the menu-bar entry; empty: none
    QString stem;       // tools tol<stem>New / tol<stem>Del ...
    std::vector<masterlist::ListColumn> columns;
    // The loader: head + goods id + tail.
    QString loadHead;
    QString loadTail;
    // One row by its id: rowHead + id.
    QString rowHead;
    // The delete rule; an empty table: the page has its own delete (or none).
    QString deleteTable;
    QString idColumn;
    QString nameColumn;
    QString questionHead;
    QString questionTail;
    QString kindWord;  // "包装": "不能删除该包装，详细原因如下："
};

// The pages in tab order.
const std::vector<SpDetailPage>& SpDetailPages();
// The page of a key (without regard to case); nullptr when none.
const SpDetailPage* SpDetailPageByKey(const QString& strKey);
