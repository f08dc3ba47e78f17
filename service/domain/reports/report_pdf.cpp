/*
 * Renders a ReportDocument as A4 PDF bytes with cairo, drawing text through pango. The page count
 * is worked out first from fixed line heights, so each page header can say which page of how many
 * it is. Each page then gets the header; the first page alone gets the figures and table title;
 * every page with rows gets the column header before its share of rows. Cairo writes the PDF into
 * a string through a stream callback.
 */
#include "domain/reports/report_pdf.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace wirasta {

namespace {

// All sizes are in PDF points. The content width is 595.276 minus two 42 pt margins, which is
// 511.276.
constexpr double kPageWidth = 595.276;  // A4 in points
constexpr double kPageHeight = 841.89;
constexpr double kMargin = 42;
constexpr double kContentWidth = kPageWidth - 2 * kMargin;
constexpr double kHeaderHeight = 92;
constexpr double kFigureHeight = 17;
constexpr double kSectionHeight = 30;
constexpr double kTableHeaderHeight = 20;
constexpr double kRowHeight = 15;
constexpr double kNameColumn = 150;
constexpr const char* kFont = "DejaVu Sans";

// These deleters let unique_ptr release each cairo and pango object on every path out, including
// the throw below.
struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct LayoutDeleter {
  void operator()(PangoLayout* l) const { g_object_unref(l); }
};
struct FontDeleter {
  void operator()(PangoFontDescription* f) const { pango_font_description_free(f); }
};

// This is cairo's stream write callback: the closure is the std::string being filled, and every
// chunk is reported as written.
cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

enum class Align { left, right };

class Page {
 public:
  // Draws on a context it does not own; the caller keeps that context alive while drawing.
  explicit Page(cairo_t* cr) : cr_(cr) {}

  // One line of text in a box `width` wide; too long a text ends in "…".
  void text(const std::string& value, double x, double y, double width, double size, bool bold = false,
            Align align = Align::left) {
    std::unique_ptr<PangoLayout, LayoutDeleter> layout(pango_cairo_create_layout(cr_));
    std::unique_ptr<PangoFontDescription, FontDeleter> font(pango_font_description_from_string(kFont));
    pango_font_description_set_absolute_size(font.get(), size * PANGO_SCALE);
    pango_font_description_set_weight(font.get(), bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout.get(), font.get());
    // The width in Pango units bounds both the ellipsis and right alignment, so right-aligned
    // numbers end at x plus width.
    pango_layout_set_width(layout.get(), static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
    pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
    pango_layout_set_alignment(layout.get(), align == Align::right ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT);
    pango_layout_set_text(layout.get(), value.c_str(), static_cast<int>(value.size()));
    cairo_move_to(cr_, x, y);
    pango_cairo_show_layout(cr_, layout.get());
  }

  void rule(double y, double grey) {
    cairo_set_source_rgb(cr_, grey, grey, grey);
    cairo_set_line_width(cr_, 0.6);
    cairo_move_to(cr_, kMargin, y);
    cairo_line_to(cr_, kPageWidth - kMargin, y);
    cairo_stroke(cr_);
    cairo_set_source_rgb(cr_, 0, 0, 0);
  }

 private:
  cairo_t* cr_;
};

// Column 0 starts at the margin, and the other columns share the rest of the content width
// equally. With 4 columns, each number column is (511.276 − 150) / 3 ≈ 120.4 pt, so column 2
// starts at about 312.4.
double column_x(std::size_t column, std::size_t count) {
  if (column == 0) return kMargin;
  const double number_width = (kContentWidth - kNameColumn) / static_cast<double>(count - 1);
  return kMargin + kNameColumn + number_width * static_cast<double>(column - 1);
}

double column_width(std::size_t column, std::size_t count) {
  if (count == 1) return kContentWidth;
  // The name cell is 6 pt narrower than its column, which leaves a gap before the first number.
  return column == 0 ? kNameColumn - 6 : (kContentWidth - kNameColumn) / static_cast<double>(count - 1);
}

void table_row(Page& page, const std::vector<std::string>& cells, std::size_t count, double y, bool bold) {
  // Cells past the column count are dropped, and a short row leaves its last columns blank.
  for (std::size_t c = 0; c < count && c < cells.size(); ++c) {
    page.text(cells[c], column_x(c, count), y, column_width(c, count), 8.5, bold, c == 0 ? Align::left : Align::right);
  }
}

}  // namespace

std::string render_report_pdf(const ReportDocument& doc) {
  const bool has_table = !doc.columns.empty() && !doc.rows.empty();
  const double figures_bottom = kMargin + kHeaderHeight + kFigureHeight * static_cast<double>(doc.figures.size());
  const double bottom = kPageHeight - kMargin;
  // Rows on the first page (after the figures) and on each later page.
  const double first_top = figures_bottom + kSectionHeight + kTableHeaderHeight;
  // With 5 figures the table starts at 42 + 92 + 85 + 30 + 20 = 269, leaving room for (799.89 −
  // 269) / 15, or 35 rows. When there are so many figures that nothing fits, the count is 0
  // instead of negative.
  const auto first_rows = static_cast<std::size_t>(std::max(0.0, (bottom - first_top) / kRowHeight));
  const auto later_rows =
      static_cast<std::size_t>((bottom - (kMargin + kHeaderHeight + kTableHeaderHeight)) / kRowHeight);
  std::size_t pages = 1;
  if (has_table && doc.rows.size() > first_rows) {
    // Ceiling division of the leftover rows: 100 rows, with 35 on the first page and 43 on each
    // later one, need (65 + 42) / 43 = 2 more pages.
    pages += (doc.rows.size() - first_rows + later_rows - 1) / later_rows;
  }

  std::string bytes;
  {
    // The surface writes into bytes, and the enclosing scope finishes and destroys the context and
    // surface before bytes is returned.
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_pdf_surface_create_for_stream(append_bytes, &bytes, kPageWidth, kPageHeight));
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, doc.title.c_str());
    std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
    Page page(cr.get());
    std::size_t next_row = 0;
    for (std::size_t n = 1; n <= pages; ++n) {
      page.text(doc.organization, kMargin, kMargin, kContentWidth - 130, 10, true);
      page.text("Halaman " + std::to_string(n) + " dari " + std::to_string(pages), kPageWidth - kMargin - 130,
                kMargin, 130, 9, false, Align::right);
      page.text(doc.title, kMargin, kMargin + 18, kContentWidth, 17, true);
      page.text(doc.range, kMargin, kMargin + 44, kContentWidth, 10);
      page.text(doc.made_at, kMargin, kMargin + 60, kContentWidth, 9);
      page.rule(kMargin + kHeaderHeight - 12, 0.6);
      double y = kMargin + kHeaderHeight;
      std::size_t room = later_rows;
      if (n == 1) {
        for (const auto& [label, value] : doc.figures) {
          page.text(label, kMargin, y, 240, 10);
          page.text(value, kMargin + 240, y, 160, 10, true, Align::right);
          y += kFigureHeight;
        }
        if (has_table) {
          page.text(doc.table_title, kMargin, y + 10, kContentWidth, 12, true);
          y += kSectionHeight;
        }
        room = first_rows;
      }
      if (has_table && next_row < doc.rows.size()) {
        // The column header repeats on every page that still has rows.
        table_row(page, doc.columns, doc.columns.size(), y, true);
        y += kTableHeaderHeight;
        page.rule(y - 4, 0.75);
        for (std::size_t i = 0; i < room && next_row < doc.rows.size(); ++i, ++next_row) {
          table_row(page, doc.rows[next_row], doc.columns.size(), y, false);
          y += kRowHeight;
        }
      }
      cairo_show_page(cr.get());
    }
    cairo_surface_finish(surface.get());
    // Finishing flushes the last output through append_bytes. Any error cairo recorded while
    // drawing shows up here as one exception.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
      throw std::runtime_error("the report PDF could not be written");
    }
  }
  return bytes;
}

}  // namespace wirasta
