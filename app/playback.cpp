// Playback, screen mode 2: the current layer shown frame by frame at the animation's frame rate
// against the 100-per-second playback clock. The play commands set it up; every step runs the
// due test, and a step with a frame due runs the frame tick: the work sheet is shown, the play
// mode picks the next frame and its drawing is decoded into the work sheet for the next tick.
// Late frames are dropped, so a slow machine shows fewer frames at the right speed. Esc or a
// pen press stops playback and brings the desk back with the light table as it was.

#include "app/application.h"
#include "app/desk_workspace.h"
#include "app/startup.h"
#include "engine/playback_sequence.h"
#include "engine/sound_sync.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/sound_sample.h"
#include "platform/ticker.h"

namespace {

enum class PlayStart { Current, FirstFrame, LastFrame };

struct PlayCommand {
    CommandId id;
    int32_t mode;
    int32_t direction;  // Play Oscillate's start direction; 0: playDirection is left alone
    PlayStart start;
};

// The desk plays start where the desk is; the presentation plays at frame 0 (every layer's
// first) or at the layer's last frame.
constexpr PlayCommand kPlayCommands[] = {
    {CmdPlayLoop, PlayLoop, 0, PlayStart::Current},
    {CmdPlayOnce, PlayOnce, 0, PlayStart::Current},
    {CmdPlayOscillate, PlayOscillate, 1, PlayStart::Current},
    {CmdPlayLoopReverse, PlayLoopReverse, 0, PlayStart::Current},
    {CmdPlayOnceReverse, PlayOnceReverse, 0, PlayStart::Current},
    {CmdPlayOscillateReverse, PlayOscillate, -1, PlayStart::Current},
    {CmdPresentationPlayLoop, PresentationPlayLoop, 0, PlayStart::FirstFrame},
    {CmdPresentationPlayOnce, PresentationPlayOnce, 0, PlayStart::FirstFrame},
    {CmdPresentationPlayLoopReverse, PresentationPlayLoopReverse, 0, PlayStart::LastFrame},
    {CmdPresentationPlayOnceReverse, PresentationPlayOnceReverse, 0, PlayStart::LastFrame},
};

bool stopRequested(const InputRecord& input) {
    return input.keys.down[KeyEsc] != 0 || input.button != 0;
}

// Plays the sound from where frame `frame` sits in it; a frame whose place lies beyond what
// the sound can hold is past its end, and the sound falls silent.
void playSoundAt(SoundSample& sound, uint32_t frame, uint32_t soundStartFrame,
                 float framesPerSecond) {
    const int32_t offset =
        soundOffsetForFrame(sound.bytesPerSecond(), frame, soundStartFrame, framesPerSecond);
    if (offset == kNoSoundOffset) {
        sound.stop();
        return;
    }
    sound.play(0, offset);
}

void stopSound(SoundSample* sound) {
    if (sound != nullptr) sound->stop();
}

}  // namespace

void Application::startPlayCommand(int id) {
    const PlayCommand* command = nullptr;
    for (const PlayCommand& c : kPlayCommands)
        if (c.id == id) command = &c;
    if (command == nullptr) return;

    // Playback decodes frames straight into the work sheet: what is drawn there is stored first.
    document.commitFrame();
    screenMode = ModePlayback;
    // The desk plays show the interface: the top bar, the strip and the pen panel drawn once
    // more.
    if (!isPresentationPlayMode(command->mode)) runDeskPass(DeskPass::PlaybackShown);
    playback.setMode(command->mode);
    playback.setStartFrame(document.currentFrame());
    playback.setLightOnSaved(lightTable.on);
    if (command->direction != 0) playback.setDirection(command->direction);
    if (command->start == PlayStart::FirstFrame) document.setCurrentFrame(document.layer().first);
    if (command->start == PlayStart::LastFrame) document.setCurrentFrame(document.layer().last);
    lightTable.on = 0;
    playback.setSoundRestart(1);
    playback.setStartDecode(1);
    // One whole period: the first frame is due at the next step.
    g_ticker.playbackClock = playbackFramePeriod(playback.framesPerSecond());
}

Application::PlaybackTiming Application::updatePlaybackTiming() {
    double& clock = g_ticker.playbackClock;
    const bool playing = screenMode == ModePlayback;
    playback.setLagging(playing && isPlaybackLagging(clock, playback.framesPerSecond()) ? 1 : 0);
    if (!playing) {
        clock = 0.0;
        return PlaybackTiming::RunMode;
    }
    if (takeDueFrame(clock, playbackFramePeriod(playback.framesPerSecond())))
        return PlaybackTiming::RunMode;
    if (stopRequested(input())) {
        stopPlayback();
    } else {
        pacing_.idle = 1;
    }
    return PlaybackTiming::EndStep;
}

void Application::runPlayback() {
    const bool presentation = isPresentationPlayMode(playback.mode());
    LayerRecord& l = document.layer();

    // The frame in the work sheet, over the whole canvas. A presentation play moved the current
    // frame without decoding it, so its first tick does that.
    if (presentation) {
        clearScreen();
        if (playback.startDecode() != 0) {
            l.drawing[document.currentFrame()]->decode(document.workFrame(), kFrameBytes);
            document.workSheetReplaced();
        }
    }
    renderCanvas(0, 0, kFrameWidth, kFrameHeight);
    playback.setStartDecode(0);
    // The desk plays: the bottom bar, the top bar and the pen panel, and the playing notice.
    if (!presentation) runDeskPass(DeskPass::PlaybackFrame);

    // The sound in step with the frame just shown, while one is loaded and not muted.
    if (sound.sample != nullptr && sound.muted == 0) {
        // The sound begins at its start frame.
        if (document.currentFrame() == sound.startFrame) {
            sound.sample->stop();
            sound.sample->play(0, 0);
        }
        // Playback wrapped back to the range start: the sound jumps back with it.
        if (document.currentFrame() == l.rangeStart &&
            playback.prevFrame() > document.currentFrame()) {
            if (document.currentFrame() >= sound.startFrame) {
                playSoundAt(*sound.sample, document.currentFrame(), sound.startFrame,
                            playback.framesPerSecond());
            } else {
                sound.sample->stop();
            }
            playback.setPrevFrame(0);
        }
        // The first frame of a play starts the sound where the frame sits in it.
        if (playback.soundRestart() != 0) {
            playback.setSoundRestart(0);
            if (document.currentFrame() >= sound.startFrame)
                playSoundAt(*sound.sample, document.currentFrame(), sound.startFrame,
                            playback.framesPerSecond());
        }
    }
    playback.setPrevFrame(document.currentFrame());

    // The frame for the next tick, decoded now: the new current frame, or in the presentation
    // once modes the frame just shown, which holds their first frame for two periods.
    const PlaybackFrames frames{l.first, l.last, l.rangeStart, l.rangeEnd};
    const PlaybackAdvance next =
        advancePlayback(playback.mode(), document.currentFrame(), playback.direction(),
                        playback.startFrame(), frames);
    document.setCurrentFrame(next.frame);
    playback.setDirection(next.direction);
    l.drawing[next.decoded]->decode(document.workFrame(), kFrameBytes);
    document.workSheetReplaced();
    if (next.ends) endPlayback();

    // The pen stays down as the input has it: cleared here, a tablet's next packet of the same
    // press would bring it back as a fresh press that draws and taps.
    if (stopRequested(input())) stopPlayback();
}

void Application::endPlayback() {
    stopSound(sound.sample);
    screenMode = ModeDesk;
    redrawCanvas();
    lightTable.on = playback.lightOnSaved();
}

void Application::stopPlayback() {
    playback.setPrevFrame(0);
    stopSound(sound.sample);
    if (isPresentationPlayMode(playback.mode())) {
        document.setCurrentFrame(playback.startFrame());
        document.layer().drawing[document.currentFrame()]->decode(document.workFrame(),
                                                                  kFrameBytes);
        document.workSheetReplaced();
    }
    // The press that stopped playback does not draw, nor does anything else with it.
    tool.penCaptured = 1;
    tool.penStoppedPlayback = input().button != 0 ? 1 : 0;
    input().keys.down[KeyEsc] = 0;
    screenMode = ModeDesk;
    // A presentation play cleared the whole screen and drew the canvas 8 pixels further left:
    // all of it goes back to the desk. The desk plays drew on the canvas and the bars only.
    clearDirtyRects();
    if (isPresentationPlayMode(playback.mode())) {
        repaintDesk(0, 0, kScreenWidth, kScreenHeight);
    } else {
        redrawCanvas();
    }
    playback.setMode(PlayOnce);
    lightTable.on = playback.lightOnSaved();
}
