#pragma once
// The preview of a laid-out print: the one viewer of every template kind.  Pages are
// counted from 1; the zoom modes are 0 percentage, 1 all pages, 2 two pages, 3 whole
// page, 4 page width.
#include "printing/layout/layout.h"
#include <QScrollArea>
#include <memory>

class RptPreview : public QScrollArea {
    Q_OBJECT
public:
    enum ZoomMode { ZoomPercent = 0, ZoomAllPages = 1, ZoomTwoPages = 2, ZoomFullPage = 3, ZoomPageWidth = 4 };
    explicit RptPreview(QWidget* parent = nullptr);
    void SetDocument(std::shared_ptr<layout::Document> doc);
    std::shared_ptr<layout::Document> Document() const { return m_doc; }
    int PageCount() const { return m_doc ? m_doc->PageCount() : 0; }
    int CurrentPage() const { return m_page; }
    void SetCurrentPage(int page);
    int ZoomMode() const { return m_mode; }
    void SetZoomMode(int mode);
    int Zoom() const { return m_zoom; }
    void SetZoom(int percent);  // the percentage used in mode 0
    // Device pixels per twip of the page as now shown.
    double Scale() const;
    // Page `page` (from 1) as a picture at the given scale.
    QImage PageImage(int page, double scale) const;

signals:
    void PageChanged(int page);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    class Canvas;
    Canvas* m_canvas;
    std::shared_ptr<layout::Document> m_doc;
    int m_page = 0;
    int m_mode = ZoomFullPage;
    int m_zoom = 100;
    void relayout();
    friend class Canvas;
};
