#include "frmxt_SQL.h"
#include "data/dal.h"
#include "grids/gridfw.h"
#include "platform/err.h"
#include "platform/formregistry.h"
#include "platform/vsgrid.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
[[maybe_unused]] const bool kSqlToolRegistered = TVRN_REGISTER_FORM(frmxt_SQL);

QString sqlToolAffectedText(long n) { return QStringLiteral("(影响的行数有 ") + QString::number(n) + QStringLiteral(" 行)"); }
} // namespace

frmxt_SQL::frmxt_SQL(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmxt_SQL"));
    setWindowTitle(QStringLiteral("数据库查询分析器"));
    auto* v = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("数据库查询分析器"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont f = title->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    title->setFont(f);
    v->addWidget(title);
    v->addWidget(new QLabel(QStringLiteral("请在下方输入SQL语句:"), this));

    auto* top = new QHBoxLayout;
    txtSQL = new QPlainTextEdit(this);
    txtSQL->setObjectName(QStringLiteral("txtSQL"));
    top->addWidget(txtSQL, 1);
    auto* buttons = new QVBoxLayout;
    auto* exec = new QPushButton(QStringLiteral("执行(&S)"), this);
    exec->setObjectName(QStringLiteral("btnExecute"));
    auto* quit = new QPushButton(QStringLiteral("退出(&U)"), this);
    quit->setObjectName(QStringLiteral("btnExit"));
    buttons->addWidget(exec);
    buttons->addWidget(quit);
    buttons->addStretch();
    top->addLayout(buttons);
    v->addLayout(top, 2);

    tabResult = new QTabWidget(this);
    tabResult->setObjectName(QStringLiteral("tabResult"));
    txtResult = new QPlainTextEdit(tabResult);
    txtResult->setObjectName(QStringLiteral("txtResult"));
    txtResult->setReadOnly(true);
    grdResult = new VSFlexGrid(tabResult, QStringLiteral("grdResult"));
    grdResult->SetEditable(flex::flexEDNone);
    grdResult->DefineColumns({{QStringLiteral("Fix"), QString(), 270, colclass::kSystem},
                              {QStringLiteral("RowState"), QString(), 0, colclass::kSystem, true}});
    cutBackGrid();
    tabResult->addTab(txtResult, QStringLiteral("执行后返回的消息&1"));
    tabResult->addTab(grdResult, QStringLiteral("执行后返回的网格&2"));
    v->addWidget(tabResult, 3);

    connect(exec, &QPushButton::clicked, this, &frmxt_SQL::btnExecute_Click);
    connect(quit, &QPushButton::clicked, this, &frmxt_SQL::btnExit_Click);
}

void frmxt_SQL::cutBackGrid()
{
    grdResult->SetRows(grdResult->FixedRows());
    grdResult->SetCols(2);
}

void frmxt_SQL::btnExecute_Click()
{
    txtResult->clear();
    cutBackGrid();
    RunSqlText();
}

void frmxt_SQL::RunSqlText()
{
    try {
        Connection* c = GetMainConn();
        if (!c) throw VbError(errnum::kNoConnection, QStringLiteral("没有连接到主数据库。"));
        // The text runs as typed: running what the operator wrote is this window's job.
        const Connection::CommandResult r = c->ExecuteCommand(txtSQL->toPlainText());
        if (!r.rows) {
            txtResult->setPlainText(sqlToolAffectedText(r.affected));
            tabResult->setCurrentIndex(0);
            return;
        }
        const RecordsetPtr& rs = r.rows;
        const int first = grdResult->Cols();
        grdResult->SetCols(first + rs->FieldCount());
        for (int i = 0; i < rs->FieldCount(); ++i) {
            grdResult->SetColKey(first + i, rs->FieldName(i));
            grdResult->SetTextMatrix(0, first + i, rs->FieldName(i));
        }
        FillGrdFromRs(rs, *grdResult, false);
        txtResult->setPlainText(sqlToolAffectedText(rs->RecordCount()));
        tabResult->setCurrentIndex(1);
    } catch (...) {
        CaptureCurrentError();
        txtResult->setPlainText(txtResult->toPlainText() + QStringLiteral("\n程序运行出错，错误信息为:") + Err().Description);
        Err().Clear();
        tabResult->setCurrentIndex(0);
    }
}

void frmxt_SQL::btnExit_Click()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}
