/*
 * Shows a laid-out document as pages in a scroll area and picks the scale for each zoom mode. A
 * change of document, page, mode, percentage or window size ends in relayout, which asks Scale for
 * pixels per twip and stores page rectangles in the canvas's places; the canvas then paints from
 * that list. Scale is read again while painting, so the list has to be rebuilt whenever something
 * Scale depends on changes. Page numbers run from 1 here and are lowered by one for
 * layout::PaintPage.
 */
#include "printing/printform/rptpreview.h"
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <cmath>

namespace {
constexpr int kGap = 12;  // pixels around and between pages
}

class RptPreview::Canvas : public QWidget {
public:
    explicit Canvas(RptPreview* owner) : QWidget(owner), m_owner(owner) { setAutoFillBackground(false); }
    std::vector<std::pair<int, QRect>> places;  // page (from 1) and where it is drawn

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(128, 128, 128));
        const auto& doc = m_owner->m_doc;
        if (!doc) return;
        const double s = m_owner->Scale();
        for (const auto& [page, r] : places) {
            // Pages outside the exposed area are skipped. For the others the origin moves to the
            // page's corner and drawing is clipped to its size, so content beyond the edge does
            // not spill onto a neighbour.
            if (!r.intersects(e->rect())) continue;
            p.fillRect(r.translated(3, 3), QColor(70, 70, 70));
            p.fillRect(r, Qt::white);
            p.save();
            p.translate(r.topLeft());
            p.setClipRect(QRect(QPoint(0, 0), r.size()));
            layout::PaintPage(*doc, page - 1, p, s);
            p.restore();
        }
    }

private:
    RptPreview* m_owner;
};

RptPreview::RptPreview(QWidget* parent) : QScrollArea(parent), m_canvas(new Canvas(this))
{
    setWidget(m_canvas);
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
}

void RptPreview::SetDocument(std::shared_ptr<layout::Document> doc)
{
    m_doc = std::move(doc);
    // Page 0 means there is nothing to show. The signal below is sent even if the number stays the
    // same, because the page count may differ.
    m_page = PageCount() > 0 ? 1 : 0;
    relayout();
    emit PageChanged(m_page);
}

void RptPreview::SetCurrentPage(int page)
{
    if (PageCount() == 0) return;
    page = std::clamp(page, 1, PageCount());
    if (page == m_page) return;
    m_page = page;
    relayout();
    emit PageChanged(m_page);
}

void RptPreview::SetZoomMode(int mode)
{
    if (mode < ZoomPercent || mode > ZoomPageWidth) return;
    m_mode = mode;
    relayout();
}

void RptPreview::SetZoom(int percent)
{
    // The percentage is kept in the other modes too and takes effect once mode 0 is chosen.
    m_zoom = std::clamp(percent, 10, 400);
    relayout();
}

double RptPreview::Scale() const
{
    if (!m_doc || m_doc->pageSize.isEmpty()) return 0.05;
    const double pw = m_doc->pageSize.width(), ph = m_doc->pageSize.height();
    const double vw = std::max(50, viewport()->width() - 2 * kGap), vh = std::max(50, viewport()->height() - 2 * kGap);
    // An inch has 1440 twips: at 96 dpi and 100 percent the scale is 96 / 1440, so a page 12240
    // twips wide takes 816 pixels.
    const double screen = logicalDpiX() / 1440.0;
    switch (m_mode) {
    case ZoomPercent: return screen * m_zoom / 100.0;
    case ZoomPageWidth: return vw / pw;
    case ZoomTwoPages: return std::min((vw - kGap) / (2 * pw), vh / ph);
    case ZoomAllPages: {
        const int n = std::max(1, PageCount());
        double best = 0.001;
        // Tries each column count and keeps the one that gives the largest pages. Rows are rounded
        // up: 5 pages in 2 columns need (5 + 2 - 1) / 2 = 3 rows.
        for (int cols = 1; cols <= n; ++cols) {
            const int rows = (n + cols - 1) / cols;
            const double s = std::min((vw - (cols - 1) * kGap) / (cols * pw), (vh - (rows - 1) * kGap) / (rows * ph));
            best = std::max(best, s);
        }
        return best;
    }
    default: return std::min(vw / pw, vh / ph);
    }
}

QImage RptPreview::PageImage(int page, double scale) const
{
    if (!m_doc || page < 1 || page > PageCount()) return {};
    const QSize size(int(std::ceil(m_doc->pageSize.width() * scale)), int(std::ceil(m_doc->pageSize.height() * scale)));
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    layout::PaintPage(*m_doc, page - 1, p, scale);
    return img;
}

void RptPreview::resizeEvent(QResizeEvent* e)
{
    QScrollArea::resizeEvent(e);
    // The fitting modes take their scale from the viewport, so a new size moves and resizes the
    // pages.
    relayout();
}

void RptPreview::relayout()
{
    m_canvas->places.clear();
    if (!m_doc || PageCount() == 0) {
        m_canvas->resize(viewport()->size());
        m_canvas->update();
        return;
    }
    const double s = Scale();
    const QSize page(int(std::ceil(m_doc->pageSize.width() * s)), int(std::ceil(m_doc->pageSize.height() * s)));
    std::vector<int> shown;
    if (m_mode == ZoomAllPages)
        for (int i = 1; i <= PageCount(); ++i) shown.push_back(i);
    else if (m_mode == ZoomTwoPages) {
        shown.push_back(m_page);
        if (m_page < PageCount()) shown.push_back(m_page + 1);
    } else
        shown.push_back(m_page);
    int cols = int(shown.size());
    if (m_mode == ZoomAllPages) {
        // Columns are counted again from the rounded page width: a viewport 824 wide with pages
        // 190 wide gives 812 / 202 = 4 columns, limited to the number of pages.
        const int vw = viewport()->width() - kGap;
        cols = std::max(1, std::min(int(shown.size()), vw / std::max(1, page.width() + kGap)));
    }
    const int rows = (int(shown.size()) + cols - 1) / cols;
    for (size_t i = 0; i < shown.size(); ++i) {
        const int c = int(i) % cols, r = int(i) / cols;
        m_canvas->places.push_back({shown[i], QRect(QPoint(kGap + c * (page.width() + kGap), kGap + r * (page.height() + kGap)), page)});
    }
    const QSize total(kGap + cols * (page.width() + kGap), kGap + rows * (page.height() + kGap));
    // The canvas is at least as large as the viewport, so its grey background fills the view
    // around small pages.
    m_canvas->resize(total.expandedTo(viewport()->size()));
    // Pages stand in the middle of a wider view.
    const int shift = std::max(0, (m_canvas->width() - total.width()) / 2);
    for (auto& pl : m_canvas->places) pl.second.translate(shift, 0);
    m_canvas->update();
}
