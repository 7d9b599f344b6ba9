#pragma once
// The text exports of a print: the report in reading order written as an HTML page,
// an RTF document or an Excel workbook, and every page written as a picture.  None
// needs a window.
#include "printing/layout/layout.h"
#include <QStringList>
#include <functional>

// Each writes the whole file or, on failure, returns false.
bool WriteFlowHtml(const QString& path, const std::vector<layout::FlowBlock>& flow, const QString& title);
bool WriteFlowRtf(const QString& path, const std::vector<layout::FlowBlock>& flow);
bool WriteFlowXlsx(const QString& path, const std::vector<layout::FlowBlock>& flow);

// Page pictures are drawn at this resolution.
constexpr int kPagePictureDpi = 150;
// A page drawn as a picture at kPagePictureDpi, on white.
QImage PagePicture(const layout::Document& doc, int index);
// The file of page `page` of `count` in `folder` (ending in "/"): "第<i>页共<n>页.jpg"
// or ".bmp" by the format ("JPG" or "BMP", case ignored).
QString PagePictureFile(const QString& folder, int page, int count, const QString& format);
// Writes every page of the document as a picture into `folder`: JPEG through the
// program's writer with `jpgOptions`, BMP through the picture's own saving.  `onPage`
// is told each page (from 1) before it is drawn.  Returns the files that could not be
// written.
QStringList SavePagePictures(const layout::Document& doc, const QString& folder, const QString& format, long jpgOptions,
                             const std::function<void(int page, int count)>& onPage = {});
