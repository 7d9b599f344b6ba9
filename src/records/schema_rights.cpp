/*
 * Fills in four TableDef values by hand instead of through StdTable, so each column, key and index
 * stands written out here. RightsTableDefs gathers them once, on its first call, into a list that
 * callers share read-only. The tables meet through id columns, such as FunctionId and
 * JsqxFunctionId, so a change of an id's type has to be made on both sides.
 */
#include "tabledef.h"

// The function tree, the delete-check rules and the two link tables of the roles.
// They are system tables: no audit block and no id sequence of their own.
namespace {
TableDef functionTable()
{
    TableDef t;
    t.name = QStringLiteral("TFunction");
    // The key is Long, not AutoId as in the tables below; FunctionParentId and JsqxFunctionId hold
    // its values in the same type.
    t.columns = {
        {QStringLiteral("FunctionId"), ColType::Long, {}},
        {QStringLiteral("FunctionParentId"), ColType::Long, {}},
        {QStringLiteral("FunctionName"), ColType::Text, {}},
        {QStringLiteral("FunctionCaption"), ColType::Text, {}},
        {QStringLiteral("FunctionIndex"), ColType::Long, {}},
        {QStringLiteral("FunctionIsFunction"), ColType::Bool, {}},
    };
    t.primaryKey = QStringLiteral("FunctionId");
    // Not unique: the re-seed itself folds duplicated keys of older databases into one.
    t.indexes = {{{QStringLiteral("FunctionName")}, false, {}}};
    return t;
}

TableDef checkBeforeDelTable()
{
    TableDef t;
    t.name = QStringLiteral("TCheckBeforeDel");
    t.columns = {
        {QStringLiteral("CheckBeforeDelId"), ColType::AutoId, {}},
        {QStringLiteral("CheckBeforeDelDeleteTableName"), ColType::Text, {}},
        {QStringLiteral("CheckBeforeDelDeleteColName"), ColType::Text, {}},
        {QStringLiteral("CheckBeforeDelCheckTableName"), ColType::Text, {}},
        {QStringLiteral("CheckBeforeDelCheckColName"), ColType::Text, {}},
        {QStringLiteral("CheckBeforeDelMessage"), ColType::Text, {}},
        {QStringLiteral("CheckBeforeDelCheckColDataType"), ColType::Int16, QStringLiteral("0")},
    };
    t.primaryKey = QStringLiteral("CheckBeforeDelId");
    // Not unique: one table and column to delete from may have several rules, a row for each place
    // to check.
    t.indexes = {{{QStringLiteral("CheckBeforeDelDeleteTableName"), QStringLiteral("CheckBeforeDelDeleteColName")}, false, QStringLiteral("ix_TCheckBeforeDel_DelTableCol")}};
    return t;
}

TableDef jsqxTable()
{
    TableDef t;
    t.name = QStringLiteral("TJsqx");
    t.columns = {
        {QStringLiteral("JsqxId"), ColType::AutoId, {}},
        {QStringLiteral("JsqxJsId"), ColType::ShortId, {}},
        {QStringLiteral("JsqxFunctionId"), ColType::Long, {}},
    };
    t.primaryKey = QStringLiteral("JsqxId");
    // The pair index starts with the role, so it serves a search by role or by role and function;
    // a search by function alone cannot seek in it and gets the second index.
    t.indexes = {{{QStringLiteral("JsqxJsId"), QStringLiteral("JsqxFunctionId")}, false, {}},
                 {{QStringLiteral("JsqxFunctionId")}, false, {}}};
    return t;
}

TableDef jsCzyTable()
{
    TableDef t;
    t.name = QStringLiteral("TJsCzy");
    t.columns = {
        {QStringLiteral("JsCzyId"), ColType::AutoId, {}},
        {QStringLiteral("JsCzyJsId"), ColType::ShortId, {}},
        {QStringLiteral("JsCzyCzyId"), ColType::ShortId, {}},
    };
    t.primaryKey = QStringLiteral("JsCzyId");
    t.indexes = {{{QStringLiteral("JsCzyCzyId")}, false, {}}, {{QStringLiteral("JsCzyJsId")}, false, {}}};
    return t;
}
} // namespace

const std::vector<TableDef>& RightsTableDefs()
{
    static const std::vector<TableDef> tables = {functionTable(), checkBeforeDelTable(), jsqxTable(), jsCzyTable()};
    return tables;
}
