#pragma once
// A whole Application with the Scratch project's folders, and the requester driven as the
// animator drives it: a command opens it, buttons are pressed and released, rows clicked,
// names typed into its fields.

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/page_graph.h"
#include "storage/file_requester.h"
#include "tests/app/test_step_fixture.h"

class RequesterFixture : public StepFixture {
protected:
    void SetUp() override {
        StepFixture::SetUp();
        if (!makeProjectsRoot_) return;  // a first start: init alone makes the folders
        mkdir((root_ + "/LMV_Projects/Scratch").c_str(), 0755);
        for (const char* sub : {"anims", "cutouts", "layouts", "misc", "frames"}) {
            mkdir((root_ + "/LMV_Projects/Scratch/" + sub).c_str(), 0755);
        }
    }

    void TearDown() override {
        setWidgetKeyboard(nullptr, nullptr);
        StepFixture::TearDown();
    }

    FileRequester& requester() { return static_cast<FileRequester&>(*app->screens.fileRequester); }

    // The fields take the queued keys, as they do once the program has its keyboard.
    void giveFieldsTheKeyboard() { setWidgetKeyboard(popKeyTyped, input.keys.down); }

    // The command, and the step that opens the requester.
    // Opens the requester with a command and, unless told not to, steps until its list is read
    // and laid out: a step reads and probes for a slice of time only, so how far one step gets
    // depends on the machine's load.
    void openWith(int command, bool untilFilled = true) {
        app->executeCommand(command);
        ASSERT_EQ(ModeFileRequester, app->screenMode);
        stepWith(790, 300, false);
        if (untilFilled) stepUntilFilled();
        ASSERT_EQ(ModeFileRequester, app->screenMode);
    }

    // Steps until the list is read, probed and laid out, as after an opening, or a folder or a
    // drive that a click opened: how many steps that takes depends on the machine's load.
    void stepUntilFilled() {
        for (int i = 0; requester().filling() && i < 5000; ++i) stepWith(790, 300, false);
        ASSERT_FALSE(requester().filling());
    }

    std::string field(int id) {
        const char* text = requester().textFieldText(id);
        return text != nullptr ? text : "(none)";
    }

    // Puts a text into a field of the requester, as typing it would.
    void typeInto(int id, const char* text) {
        char* f = requester().textFieldText(id);
        ASSERT_NE(nullptr, f) << "no field " << id;
        std::snprintf(f, 512, "%s", text);
    }

    const Widget* requesterWidget(int type, int id) {
        for (int i = 0; i < requester().widgetCount(); ++i) {
            const Widget& w = requester().widgetAt(i);
            if (w.type == type && w.id == id) return &w;
        }
        return nullptr;
    }

    std::string label(int id) {
        const Widget* w = requesterWidget(WidgetLabel, id);
        return w != nullptr && w->text != nullptr ? w->text : "(none)";
    }

    // A press and release of an icon button of the requester (64 x 64 at its place).
    void pressButton(int id) {
        const Widget* w = requesterWidget(WidgetIconButton, id);
        ASSERT_NE(nullptr, w) << "no button " << id;
        const int x = w->x + 32, y = w->y + 32;
        stepWith(x, y, true);
        stepWith(x, y, false);
        stepWith(x, y, false);
    }

    // A press and release on the list row at list y (the rows hit-test the pointer of the step
    // before).
    void clickRow(int32_t listY) {
        const int y = listY - requester().scroll + 5;
        stepWith(400, y, false);
        stepWith(400, y, true);
        stepWith(400, y, false);
        stepWith(400, y, false);
    }

    // Steps while the requester stays open, at most limit steps.
    void stepUntilClosed(int limit = 1000) {
        for (int i = 0; i < limit && app->screenMode == ModeFileRequester; ++i)
            stepWith(790, 300, false);
    }

    void writeFile(const std::string& relative, const std::string& bytes) {
        std::ofstream(root_ + "/" + relative, std::ios::binary) << bytes;
    }
    std::vector<uint8_t> fileBytes(const std::string& relative) const {
        std::ifstream in(root_ + "/" + relative, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>());
    }
    bool fileThere(const std::string& relative) const {
        struct stat st;
        return stat((root_ + "/" + relative).c_str(), &st) == 0;
    }
};
