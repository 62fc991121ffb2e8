#pragma once
// The base of every full screen (file requester, about, light setup, interface setup) and of
// the Application's canvas: two lists of dirty rectangles redrawn once a step through the
// subclass's drawBackground, a table of simple widgets drawn from the skin picture and driven
// by the pointer and the keys, and a ring of the events those widgets send.
//
// Each step the subclass calls processWidgets and then takes every event with popEvent.

#include <cstdint>

class Picture;

enum WidgetType : int32_t {
    WidgetLabel = 1,
    WidgetCheckbox = 2,
    WidgetTextField = 3,
    WidgetIconButton = 4,
    WidgetPanel = 5,
    WidgetSlider = 6,
    WidgetRadioButton = 7,
    WidgetScroller = 8,
};

// Press states of checkboxes, icon buttons, radio buttons, sliders and scrollers.
constexpr int32_t kPressIdle = 0;
constexpr int32_t kPressOutside = 2;  // pressed here, pointer now outside
constexpr int32_t kPressInside = 3;   // pressed here, pointer inside

// One widget. What the general fields hold depends on the type:
//   label        text = label
//   checkbox     text = label, value = checked 0/1, state = press state
//   text field   text = own 512-byte buffer, width = field width, value = caret,
//                state = 1 while it has the keyboard focus
//   icon button  text = caption, value = press state
//   panel        text = title, value = width, state = height
//   slider       text = own buffer with the position 0..1 as a decimal, value = bottom y of
//                the track, state = press state, aux1 = 1 while dragging, aux2 = last pointer y
//   radio button text = label, value = width, state = selected 0/1, aux1 = press state
//   scroller     text = entries, each ending with a newline, value = width, state = press
//                state, aux1 = pointer y at the press, aux2 = scroll offset in pixels,
//                lineCount = number of newlines
// Labels, captions, titles and entries are referenced, not copied: the caller keeps them alive
// while the widget exists.
struct Widget {
    int32_t type = 0;
    int32_t id = 0;  // the caller's number, reported in events; several widgets may share one
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    const char* text = nullptr;
    int32_t value = 0;
    int32_t state = 0;
    int32_t aux1 = 0;
    int32_t aux2 = 0;
    int32_t lineCount = 0;
    uint8_t enabled = 1;     // 1 = drawn and active
    char* buffer = nullptr;  // text fields and sliders: owned, freed with the widget
};

// A checkbox event carries the new checked value; text-field, slider and scroller events carry
// a text; the others only the id.
struct WidgetEvent {
    int32_t id = 0;
    const char* text = nullptr;
    int32_t value = 0;
};

struct DirtyRect {
    int32_t x = 0, y = 0, w = 0, h = 0;  // w = 0: a free record
};

// What one pass of the widgets reads: the pointer, its button, and the keys. processWidgets
// without this argument fills it from the input record and the keyboard queue.
struct WidgetInput {
    int32_t mouseX = 0;
    int32_t mouseY = 0;
    int32_t mouseButton = 0;
    // The oldest queued key code, 0 when none, with the character the keyboard layout gives
    // for that press in *typed (0 when none or unknown).
    int (*popKey)(int32_t* typed) = nullptr;
    uint8_t* keyDown = nullptr;  // 256 entries by key code
};

// Where processWidgets(widgetsOnly) takes its keys: the keyboard queue's popKey and the key
// table g_keyDown, installed once at start-up by whoever owns the keyboard. Until then text
// fields receive no keys.
void setWidgetKeyboard(int (*popKey)(int32_t* typed), uint8_t* keyDown);

constexpr int kMaxWidgets = 128;
constexpr int kMaxEvents = 128;
constexpr int kDirtyListSize = 32;
constexpr int kTextFieldBufferSize = 512;  // up to 511 characters and the terminator
constexpr int kTextFieldMaxCaret = 255;    // typing stops when the caret reaches it
constexpr int kScrollerLineSize = 256;
constexpr int32_t kKeepPosition = -10000;  // x, y or width given as this keeps the old value

// The skin atlas that screens without a skin of their own draw from; set by the Application.
extern Picture* g_defaultSkin;

class GuiScreen {
public:
    GuiScreen(int width, int height);
    // Frees the widgets' own buffers and forgets the skin (the picture is not ours).
    virtual ~GuiScreen();
    GuiScreen(const GuiScreen&) = delete;
    GuiScreen& operator=(const GuiScreen&) = delete;

    // The subclass redraws that rectangle of its screen.
    virtual void drawBackground(int x, int y, int w, int h) = 0;

    void setSkin(Picture* skin) { skin_ = skin; }
    Picture* skin() const { return skin_; }
    void useDefaultSkin();  // g_defaultSkin, when no skin is set

    // Queues a rectangle, clipped to the screen, in the current list; with both, also in the
    // other list, so that two consecutive passes redraw it. Rectangles without area, starting
    // beyond the screen or finding their list full are dropped; a negative origin is clamped.
    void addDirtyRect(int x, int y, int w, int h, bool both);
    void clearDirtyRects();

    // Widget table. Every add or set does nothing when 127 widgets are in use (updates of
    // existing widgets too), so the last record is never used.
    void addLabel(int id, int x, int y, const char* text);
    // An existing checkbox with this id is moved (x, y unless kKeepPosition), relabelled,
    // set and released; otherwise a new one.
    void setCheckbox(int id, int x, int y, const char* label, int checked);
    // An existing text field with this id is moved (unless kKeepPosition), resized (unless
    // kKeepPosition or 0), given at most 511 characters of text with the caret at the end, and
    // loses the focus; gives 0. Otherwise a new field filled the same way; gives 1 (0 when the
    // table is full or its buffer cannot be allocated).
    int setTextField(int id, int x, int y, int width, const char* text);
    void setIconButton(int id, int x, int y, const char* caption);
    void addPanel(int id, int x, int y, int width, int height, const char* title);
    void addRadioButton(int id, int x, int y, int width, const char* label, int selected);
    void addScroller(int id, int x, int y, int width, const char* entries);
    // A slider whose track runs from y to trackBottom, its thumb at position 0..1. No screen of
    // the program has one; the type is kept working for screens that want it.
    void addSlider(int id, int x, int y, int trackBottom, double position);

    // The buffer of the text field with that id (callers may rewrite it), null when none.
    char* textFieldText(int id);
    void focusTextField(int id);  // that field gets the focus, every other one loses it
    void enableWidget(int id, bool enabled);
    // Removes all widgets with their buffers and empties the event ring.
    void clearWidgets();

    // One pass a step: redraws the list that becomes current (unless widgetsOnly), then draws
    // and runs every enabled widget. widgetsOnly draws and runs the widgets again after
    // something was drawn over them, without touching the dirty lists or the remembered button.
    void processWidgets(bool widgetsOnly);
    void processWidgets(bool widgetsOnly, const WidgetInput& input);

    // Takes the oldest event: false (and *id = 0, the other outputs untouched) when none.
    bool popEvent(int32_t* id, int32_t* value, const char** text);

    // Text in the skin's fonts: ordinary, button rendering, and some glyph rows of the
    // ordinary font (firstRow 0..7, rows high). Nothing without a skin.
    void drawText(const char* text, int x, int y);
    void drawButtonText(const char* text, int x, int y);
    void drawTextRows(const char* text, int x, int y, int firstRow, int rows);
    int textWidth(const char* text) const;

    int width() const { return width_; }
    int height() const { return height_; }
    int widgetCount() const { return widgetCount_; }
    const Widget& widgetAt(int index) const { return widgets_[index]; }
    int currentList() const { return currentList_; }
    const DirtyRect& dirtyRect(int list, int index) const { return dirtyLists_[list][index]; }
    // The entry that the last drawn scroller shows as current.
    const char* scrollerLine() const { return scrollerLine_; }

protected:
    // A new widget record, or null when the table is full.
    Widget* newWidget(int type, int id, int x, int y);
    Widget* findWidget(int type, int id);
    void sendEvent(int id, const char* text, int value);

    int32_t width_;
    int32_t height_;
    DirtyRect dirtyLists_[2][kDirtyListSize];
    int32_t currentList_ = 0;
    Picture* skin_ = nullptr;
    Widget widgets_[kMaxWidgets];
    int32_t widgetCount_ = 0;
    WidgetEvent events_[kMaxEvents];
    int32_t eventRead_ = 0;
    int32_t eventWrite_ = 0;
    int32_t previousButton_ = 0;

private:
    // For each widget index, the text of that scroller's last event (the event points here);
    // the key code that the focused text field took from the key queue last.
    char scrollerLine_[kScrollerLineSize] = {};
    char scrollerEventText_[kMaxWidgets][kScrollerLineSize] = {};
    int32_t textFieldLastKey_ = 0;

    bool tableFull() const { return widgetCount_ >= kMaxWidgets - 1; }
    void queueDirtyRect(int list, int x, int y, int w, int h);
    void redrawDirtyList();
    // Runs one widget against the pointer and keys; false when the pass must end here (Enter
    // in a text field).
    bool runWidget(int index, const WidgetInput& input);
    void runTextField(Widget& widget, const WidgetInput& input, bool* passEnds);
    void runSlider(Widget& widget, const WidgetInput& input);
    void runScroller(int index, const WidgetInput& input);
    // Draws one widget from the skin; scrollOffset is the offset a scroller shows.
    void drawWidget(const Widget& widget, int32_t scrollOffset);
};

// The arrow pointer of the full screens, its tip at (x, y). In full screen the system shows no
// cursor, so the arrow is drawn from the skin atlas (nothing without a skin); in a window the
// system's arrow cursor stands in for it. True when the arrow went into the frame, whose
// rectangle the caller then queues for the next repaint.
bool drawArrowPointer(Picture* skin, int x, int y);
