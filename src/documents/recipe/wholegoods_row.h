#pragma once
// The rows an assembly ("Spzzd") and a splitting ("Spcld") share: one builder over the
// two kinds' names.  An assembly uses up its part lines and yields the header's whole
// goods; a splitting uses up the whole goods and yields its parts.  The whole goods
// stand in a grid of one row above the parts (WholeGoodsGridSpec), stored in the
// header; the amount difference is worked out with the totals and stored, nothing more.
#include "documents/engine/docrow.h"

class VSFlexGrid;

// What the two kinds name otherwise.
struct WholeGoodsNames {
    const char* code;       // "Spzzd"
    const char* word;       // "组装": in every label that names the whole goods
    const char* grid;       // "grdZzsp"
    const char* gridLabel;  // "组装商品(&1)"
    void (*addRow)(VSFlexGrid&, double);  // the whole-goods grid's one row
    double (*difference)(const DocTotalValues&);  // the amount difference Jec
    bool autoSort;          // the New form sorts its parts at save
};
// The names of kind `code` ("Spzzd" or "Spcld"; any other gives the assembly's).
const WholeGoodsNames& WholeGoodsNamesOf(const char* code);

// The form row of kind `code`.
DocFormRow WholeGoodsFormRow(const char* code);
// The one-row grid of its whole goods (19 columns; without the stock figures on the Edit form).
const DocGridSpec& WholeGoodsGridSpec(const char* code);
// "请指定“组装商品”；" and "商品数量要求大于0,但是“组装商品”的数量不符合要求；" (the kind's word)
// where the draft's whole goods is missing or its quantity is not above 0.
QStringList WholeGoodsFaults(const char* code, const DocDraft& draft);
// A text of the assembly with "组装" put as the kind's word, kept for the life of the program.
const char* WholeGoodsText(const char* code, const char* assemblyText);
