#include "storage/requester_rows.h"

#include <cstring>
#include <string>

#include "app/application.h"
#include "formats/fill_rect.h"
#include "formats/text_lines.h"
#include "platform/picture.h"
#include "platform/screen.h"

namespace {

void drawRowText(Application& app, const RowText& t) {
    const char* text = t.text;
    std::string fitted;
    if (t.right > 0) {
        // A name too long for its column ends with "..." before the next column.
        const int room = t.right - t.x;
        if (room <= 0) return;
        if (app.textWidth(text) > room) {
            fitted = fitToWidth(text, room,
                                [&app](const std::string& s) { return app.textWidth(s.c_str()); });
            text = fitted.c_str();
        }
    }
    switch (t.font) {
        case RowFont::Text:
            app.drawText(text, t.x, t.y);
            break;
        case RowFont::Label:
            app.drawLabelText(text, t.x, t.y);
            break;
        case RowFont::Button:
            app.drawButtonText(text, t.x, t.y);
            break;
    }
}

// Copies a 45 x 36 preview byte for byte to (x, y), without a transparent index. Rows above
// screen row 1 (under the title strip, which is put back after the list is drawn) and anything
// outside the screen are skipped.
bool drawPreview(const uint8_t* preview, int x, int y) {
    const Surface screen = g_screen.lockSurfaceView();
    if (!screen.valid()) return false;
    const int left = x < 0 ? 0 : x;
    const int right = x + kEntryPreviewWidth > screen.width ? screen.width : x + kEntryPreviewWidth;
    for (int r = 0; r < kEntryPreviewHeight && left < right; ++r) {
        const int sy = y + r;
        if (sy < 1 || sy >= screen.height) continue;
        std::memcpy(screen.row(sy) + left, preview + r * kEntryPreviewWidth + (left - x),
                    static_cast<size_t>(right - left));
    }
    g_screen.releasePixels();
    return true;
}

}  // namespace

void fillRect(int x1, int y1, int x2, int y2, int colour) {
    const Surface screen = g_screen.lockSurfaceView();
    if (!screen.valid()) return;
    fillRectOn(screen, x1, y1, x2, y2, colour);
    g_screen.releasePixels();
}

void drawListRows(Application& app, const std::vector<ListRow>& rows) {
    // When the screen cannot be locked for a preview, no further preview is drawn in this step;
    // the rows themselves still are.
    bool previews = true;
    RowContent content;
    for (const ListRow& row : rows) {
        fillRect(row.x, row.screenY, kListRight, row.screenY + row.fillHeight, row.colour);
        rowContent(row, &content);
        if (content.hasIcon && app.skin() != nullptr) {
            app.skin()->setPosition(content.icon.x, content.icon.y);
            app.skin()->drawPart(content.icon.sourceX, content.icon.sourceY, content.icon.width,
                                 content.icon.height);
        }
        if (content.hasPreview && previews)
            previews = drawPreview(row.node->entry.preview.get(), row.x + 16, row.screenY + 1);
        for (int i = 0; i < content.textCount; ++i) drawRowText(app, content.texts[i]);
    }
}

bool drawDriveRows(Application& app, DirectoryTree& tree, const ListView& view,
                   const ListPointer& pointer) {
    std::vector<ListRow> rows;
    const bool hovered = trackListRows(tree, view, pointer, &rows);
    drawListRows(app, rows);
    return hovered;
}
