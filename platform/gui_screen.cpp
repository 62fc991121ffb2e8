// GuiScreen: construction, the dirty-rectangle lists, the widget table and the event ring.
// The pass that runs the widgets is in gui_screen_widgets.cpp, their drawing in
// gui_screen_draw.cpp.

#include "platform/gui_screen.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "platform/widget_rules.h"

// Null until the Application sets it; useDefaultSkin copies it only into a screen that has no skin
// of its own.
Picture* g_defaultSkin = nullptr;

GuiScreen::GuiScreen(int width, int height) : width_(width), height_(height) {}

GuiScreen::~GuiScreen() {
    clearWidgets();
    skin_ = nullptr;
}

void GuiScreen::useDefaultSkin() {
    if (skin_ == nullptr) skin_ = g_defaultSkin;
}

// ---- Dirty rectangles ----

void GuiScreen::queueDirtyRect(int list, int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    // A rectangle reaching in from the left or the top keeps its visible part.
    if (x < 0) {
        w += x;
        x = 0;
    }
    if (y < 0) {
        h += y;
        y = 0;
    }
    // Checked again after clamping: x -5 with w 20 becomes x 0 with w 15, while x -30 with w 20
    // leaves nothing.
    if (w <= 0 || h <= 0 || x >= width_ || y >= height_) return;
    // The right and bottom edges are clipped too: on a width of 800, x 790 with w 20 becomes w 10.
    if (h > height_ - y) h = height_ - y;
    if (w > width_ - x) w = width_ - x;
    // The rectangle goes into the first free record; rectangles are not merged, and a full list
    // drops the new one.
    for (DirtyRect& record : dirtyLists_[list]) {
        if (record.w == 0) {
            record = DirtyRect{x, y, w, h};
            return;
        }
    }
}

void GuiScreen::addDirtyRect(int x, int y, int w, int h, bool both) {
    queueDirtyRect(currentList_, x, y, w, h);
    // currentList_ ^ 1 is the other of the two lists, 1 for 0 and 0 for 1.
    if (both) queueDirtyRect(currentList_ ^ 1, x, y, w, h);
}

void GuiScreen::clearDirtyRects() {
    for (auto& list : dirtyLists_) {
        for (DirtyRect& record : list) record = DirtyRect{};
    }
}

void GuiScreen::redrawDirtyList() {
    DirtyRect* list = dirtyLists_[currentList_];
    for (int i = 0; i < kDirtyListSize; ++i) {
        DirtyRect& record = list[i];
        if (record.w <= 0) continue;
        const DirtyRect r = record;
        drawBackground(r.x, r.y, r.w, r.h);
        // Each record is freed as it is redrawn, so the list is empty after the pass unless it
        // stopped early.
        record = DirtyRect{};
        // The whole screen has just been redrawn: whatever else is queued is covered.
        if (r.x == 0 && r.y == 0 && r.w == 800 && r.h == 600) {
            for (int j = i + 1; j < kDirtyListSize; ++j) list[j] = DirtyRect{};
            return;
        }
    }
}

// ---- Widget table ----

Widget* GuiScreen::newWidget(int type, int id, int x, int y) {
    if (tableFull()) return nullptr;
    // Records are used in order from index 0, and each new one is reset so nothing from an earlier
    // widget stays in it.
    Widget& widget = widgets_[widgetCount_++];
    widget = Widget{};
    widget.type = type;
    widget.id = id;
    widget.x = x;
    widget.y = y;
    return &widget;
}

Widget* GuiScreen::findWidget(int type, int id) {
    for (int i = 0; i < widgetCount_; ++i) {
        // The first widget with this type and id is found, so equal ids on different types stay
        // distinct.
        if (widgets_[i].type == type && widgets_[i].id == id) return &widgets_[i];
    }
    return nullptr;
}

void GuiScreen::addLabel(int id, int x, int y, const char* text) {
    if (Widget* widget = newWidget(WidgetLabel, id, x, y)) widget->text = text;
}

void GuiScreen::setCheckbox(int id, int x, int y, const char* label, int checked) {
    if (tableFull()) return;
    // The lookup comes after the full-table check, so even an update is refused at 127 widgets.
    Widget* widget = findWidget(WidgetCheckbox, id);
    if (widget != nullptr) {
        if (x != kKeepPosition) widget->x = x;
        if (y != kKeepPosition) widget->y = y;
    } else {
        widget = newWidget(WidgetCheckbox, id, x, y);
    }
    widget->text = label;
    widget->value = checked != 0 ? 1 : 0;
    widget->state = kPressIdle;
}

// Copies at most 511 characters, puts the caret after them and takes the focus away.
static void fillTextField(Widget& widget, const char* text) {
    // Together with the 512-byte buffer, this 511-character cap leaves room for the terminator at
    // buffer[length].
    const size_t length = text != nullptr ? textFieldLength(text) : 0;
    if (length > 0) std::memcpy(widget.buffer, text, length);
    widget.buffer[length] = '\0';
    widget.value = static_cast<int32_t>(length);
    widget.state = 0;
}

int GuiScreen::setTextField(int id, int x, int y, int width, const char* text) {
    if (tableFull()) return 0;
    Widget* widget = findWidget(WidgetTextField, id);
    if (widget != nullptr) {
        if (x != kKeepPosition) widget->x = x;
        if (y != kKeepPosition) widget->y = y;
        // A width of 0 also keeps the old width.
        if (width != kKeepPosition && width != 0) widget->width = width;
        fillTextField(*widget, text);
        return 0;
    }
    // The buffer is allocated before the record is taken, so a failed allocation leaves the table
    // unchanged.
    char* buffer = new (std::nothrow) char[kTextFieldBufferSize];
    if (buffer == nullptr) return 0;
    widget = newWidget(WidgetTextField, id, x, y);
    widget->width = width;
    widget->buffer = buffer;
    widget->text = buffer;
    fillTextField(*widget, text);
    return 1;
}

void GuiScreen::setIconButton(int id, int x, int y, const char* caption) {
    if (tableFull()) return;
    Widget* widget = findWidget(WidgetIconButton, id);
    if (widget != nullptr) {
        // Unlike checkboxes and text fields, an icon button takes x and y as given, kKeepPosition
        // included.
        widget->x = x;
        widget->y = y;
    } else {
        widget = newWidget(WidgetIconButton, id, x, y);
    }
    widget->text = caption;
}

void GuiScreen::addPanel(int id, int x, int y, int width, int height, const char* title) {
    if (Widget* widget = newWidget(WidgetPanel, id, x, y)) {
        widget->text = title;
        // A panel keeps its size in the general fields: width in value, height in state.
        widget->value = width;
        widget->state = height;
    }
}

void GuiScreen::addRadioButton(int id, int x, int y, int width, const char* label, int selected) {
    if (Widget* widget = newWidget(WidgetRadioButton, id, x, y)) {
        widget->text = label;
        widget->value = width;
        widget->state = selected;
    }
}

void GuiScreen::addScroller(int id, int x, int y, int width, const char* entries) {
    if (Widget* widget = newWidget(WidgetScroller, id, x, y)) {
        widget->text = entries;
        widget->value = width;
        widget->lineCount = countScrollerLines(entries);
    }
}

void GuiScreen::addSlider(int id, int x, int y, int trackBottom, double position) {
    if (tableFull()) return;
    // As for text fields, the buffer comes first so a failed allocation takes no record.
    char* buffer = new (std::nothrow) char[kTextFieldBufferSize];
    if (buffer == nullptr) return;
    Widget* widget = newWidget(WidgetSlider, id, x, y);
    // The position is kept as text: 0.5 is stored as "0.5000000".
    std::snprintf(buffer, kTextFieldBufferSize, "%.7f", position);
    widget->buffer = buffer;
    widget->text = buffer;
    widget->value = trackBottom;
}

char* GuiScreen::textFieldText(int id) {
    Widget* widget = findWidget(WidgetTextField, id);
    return widget != nullptr ? widget->buffer : nullptr;
}

void GuiScreen::focusTextField(int id) {
    for (int i = 0; i < widgetCount_; ++i) {
        // The comparison yields 1 for the matching field and 0 for every other one; an id with no
        // field takes the focus from all of them.
        if (widgets_[i].type == WidgetTextField) widgets_[i].state = widgets_[i].id == id;
    }
}

void GuiScreen::enableWidget(int id, bool enabled) {
    for (int i = 0; i < widgetCount_; ++i) {
        // Every widget sharing the id is switched, whatever its type.
        if (widgets_[i].id == id) widgets_[i].enabled = enabled ? 1 : 0;
    }
}

void GuiScreen::clearWidgets() {
    while (widgetCount_ > 0) {
        Widget& widget = widgets_[--widgetCount_];
        // Only text fields and sliders own a buffer; for the others buffer is null and delete[]
        // does nothing.
        delete[] widget.buffer;
        widget = Widget{};
    }
    // Queued events are dropped too, since their texts may point into the buffers just freed.
    eventRead_ = 0;
    eventWrite_ = 0;
    previousButton_ = 0;
}

// ---- Events ----

void GuiScreen::sendEvent(int id, const char* text, int value) {
    // With 128 slots and one kept empty, the ring holds at most 127 unread events.
    const int32_t next = (eventWrite_ + 1) % kMaxEvents;
    // A full ring keeps its 127 unread events and drops the new one: wrapping onto the read
    // index would make all of them look consumed.
    if (next == eventRead_) return;
    events_[eventWrite_] = WidgetEvent{id, text, value};
    eventWrite_ = next;
}

bool GuiScreen::popEvent(int32_t* id, int32_t* value, const char** text) {
    // Equal indices mean the ring is empty.
    if (eventRead_ == eventWrite_) {
        if (id != nullptr) *id = 0;
        return false;
    }
    const WidgetEvent& event = events_[eventRead_];
    if (id != nullptr) *id = event.id;
    if (value != nullptr) *value = event.value;
    if (text != nullptr) *text = event.text;
    // The read index wraps like the write index: 127 becomes 0.
    eventRead_ = (eventRead_ + 1) % kMaxEvents;
    return true;
}
