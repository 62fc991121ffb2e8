// The full screens' views of the Application: what each draws with, and the parts of the app's
// state it shows or edits.

#include "app/application.h"
#include "app/memory_use.h"
#include "app/screen_context.h"
#include "app/sound_loading.h"

namespace {

// What every screen draws with; its background is the interface picture it names.
template <class Context>
class ApplicationScreen : public Context {
public:
    // The background is kept only as the interface picture's identifier, so each call to
    // background() asks the app afresh and returns whatever the app gives at that moment.
    ApplicationScreen(Application& app, InterfacePicture background)
        : app_(app), background_(background) {}

    Picture* skin() const override { return app_.skin(); }
    Picture* background() override { return app_.interfacePicture(background_); }
    void drawText(const char* text, int x, int y) override { app_.drawText(text, x, y); }
    void drawLabelText(const char* text, int x, int y) override { app_.drawLabelText(text, x, y); }
    void drawButtonText(const char* text, int x, int y) override {
        app_.drawButtonText(text, x, y);
    }
    int textWidth(const char* text) const override { return app_.textWidth(text); }
    // The flag is true here, while the per-step pointer rectangles pass false, so a screen's marks
    // follow the both-buffers queueing its interface asks for.
    void markCanvasDirty(int x, int y, int w, int h) override {
        app_.addDirtyRect(x, y, w, h, true);
    }

protected:
    // Protected so that each screen's own view can reach the app's members directly.
    Application& app_;

private:
    InterfacePicture background_;
};

class ApplicationAbout final : public ApplicationScreen<AboutContext> {
public:
    explicit ApplicationAbout(Application& app) : ApplicationScreen(app, PictureAbout) {}

    void commitFrame() override { app_.document.commitFrame(); }
    // The animation's figure is taken from the document alone, while the cutout and sound figures
    // take the whole app.
    int64_t animationBytes() const override { return animationRamUsage(app_.document); }
    int64_t cutoutBytes() const override { return cutoutRamUsage(app_); }
    int32_t soundBytes() const override { return soundRamUsage(app_); }
};

class ApplicationLightSetup final : public ApplicationScreen<LightSetupContext> {
public:
    explicit ApplicationLightSetup(Application& app) : ApplicationScreen(app, PictureLight) {}

    DeskSettings& settings() override { return app_.settings; }
    LightTable& lightTable() override { return app_.lightTable; }
    // The layout's display switch is kept on the document, not in the settings this screen also
    // edits.
    int32_t showLayout() const override { return app_.document.showLayout(); }
    void setShowLayout(int32_t shown) override { app_.document.setShowLayout(shown); }
    DisplayPalettes& palettes() override { return app_.view.palettes(); }
};

class ApplicationSetup final : public ApplicationScreen<SetupContext> {
public:
    explicit ApplicationSetup(Application& app) : ApplicationScreen(app, PictureSetup) {}

    DeskSettings& settings() override { return app_.settings; }
    void saveSnapshot() override { app_.saveSnapshot(); }
    void restoreSnapshot() override { app_.restoreSnapshot(); }
    void discardSnapshot() override { app_.discardSnapshot(); }
    void revertToSnapshot() override { app_.revertToSnapshot(); }
    void loadFactorySettings() override { app_.loadFactorySettings(); }
    void writeSettings() override { app_.writeSettings(); }
    void redrawCanvas() override { app_.redrawCanvas(); }
    // Nothing opens here: the purpose is recorded as saving the configuration and the screen mode
    // changes, and the app's later steps act on that mode and purpose.
    void openConfigRequester() override {
        app_.files.requesterPurpose = CmdSaveConfig;
        app_.screenMode = ModeSetupRequester;
    }
};

// The three views are built together with the same app and live as long as this object, each
// holding a reference to that app.
class ApplicationScreenContexts final : public FullScreenContexts {
public:
    explicit ApplicationScreenContexts(Application& app)
        : about_(app), lightSetup_(app), setup_(app) {}

    AboutContext& about() override { return about_; }
    LightSetupContext& lightSetup() override { return lightSetup_; }
    SetupContext& setup() override { return setup_; }

private:
    ApplicationAbout about_;
    ApplicationLightSetup lightSetup_;
    ApplicationSetup setup_;
};

}  // namespace

// The views are made on the first call and the same object is returned after that; they refer to
// this Application, so they are good only while it lives.
FullScreenContexts& Application::screenContexts() {
    if (screenContexts_ == nullptr) screenContexts_ = new ApplicationScreenContexts(*this);
    return *screenContexts_;
}
