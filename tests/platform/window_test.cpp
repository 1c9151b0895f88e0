// The window back end's input, through SDL's dummy video driver (no display
// needed): window keys become the PC's codes, break keys are swallowed while
// the traps are on, only ASCII text is typed, mouse events in window
// coordinates reach the driver on the 640 x 350 grid, a quick click is seen
// down by the next query, and the close button asks the program to leave
// as Esc does before a second close ends it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/break_keys.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/sound.h"
#include "platform/video.h"

namespace {

// Set before main so that the variables are in place when SetUp opens the video. Clearing the last
// two keeps the user's own environment from changing the run. A failed call stops the chain, and
// SetUp then fails.
const bool window_set = setenv("TAVRO_VIDEO", "window", 1) == 0 && setenv("SDL_VIDEODRIVER", "dummy", 1) == 0 &&
                        setenv("SDL_AUDIODRIVER", "dummy", 1) == 0 && unsetenv("TAVRO_FULLSCREEN") == 0 &&
                        unsetenv("TAVRO_INPUT") == 0;

// The event starts as zeros and waits in SDL's queue; it has no effect until video_pump_events
// takes it out.
void push_key(SDL_Keycode key, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

void push_text(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // One byte less than the array is copied. As the event was zeroed, the last byte stays 0 and
    // ends even a text that is cut.
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
}

void push_button(Uint8 button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void push_motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

// Pumps first, so that the events pushed so far become keys, then empties the key queue. A
// function key leaves two bytes: F1 gives 0 and then 59.
std::string typed() {
    video_pump_events();
    std::string out;
    while (key_queue_length() > 0) out.push_back(static_cast<char>(read_key()));
    return out;
}

// A string literal would end at the first zero byte, and the codes of function keys begin with
// one, so the bytes are appended singly.
std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s.push_back(static_cast<char>(b));
    return s;
}

class Window : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window_set);
        ASSERT_TRUE(video_open()) << "SDL's dummy driver opens a window";
        ASSERT_FALSE(video_headless());
        break_traps_remove();
        // The result is dropped on purpose: this clears events left by opening the window or by an
        // earlier test, which would otherwise turn up in the next comparison.
        typed();
        key_flush();
    }
    void TearDown() override { break_traps_remove(); }
};

TEST_F(Window, KeysBecomeThePcCodes) {
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        std::string want;
    };
    // A plain letter and a keypad digit with Num Lock give nothing here, because characters come
    // in as text events and would otherwise be typed twice. Ctrl with a letter gives its place in
    // the alphabet: 1 for A, 26 for Z.
    const Case cases[] = {
        {SDLK_F1, 0, bytes({0, 59})},          {SDLK_F10, 0, bytes({0, 68})},
        {SDLK_F11, 0, bytes({0, 133})},        {SDLK_F12, 0, bytes({0, 134})},
        {SDLK_F12, KMOD_LALT, bytes({0, 140})}, {SDLK_F1, KMOD_LSHIFT, bytes({0, 84})},
        {SDLK_F1, KMOD_LCTRL, bytes({0, 94})}, {SDLK_F10, KMOD_RALT, bytes({0, 113})},
        {SDLK_F11, KMOD_LSHIFT, bytes({0, 135})}, {SDLK_TAB, KMOD_LSHIFT, bytes({0, 15})},
        {SDLK_TAB, 0, bytes({9})},             {SDLK_RETURN, 0, bytes({13})},
        {SDLK_KP_ENTER, 0, bytes({13})},       {SDLK_ESCAPE, 0, bytes({27})},
        {SDLK_BACKSPACE, 0, bytes({8})},       {SDLK_UP, 0, bytes({0, 72})},
        {SDLK_DOWN, 0, bytes({0, 80})},        {SDLK_LEFT, 0, bytes({0, 75})},
        {SDLK_RIGHT, 0, bytes({0, 77})},       {SDLK_HOME, 0, bytes({0, 71})},
        {SDLK_END, 0, bytes({0, 79})},         {SDLK_INSERT, 0, bytes({0, 82})},
        {SDLK_DELETE, 0, bytes({0, 83})},      {SDLK_PAGEUP, 0, bytes({0, 73})},
        {SDLK_PAGEDOWN, 0, bytes({0, 81})},    {SDLK_KP_8, 0, bytes({0, 72})},
        {SDLK_KP_3, 0, bytes({0, 81})},        {SDLK_KP_8, KMOD_NUM, ""},
        {SDLK_a, KMOD_LCTRL, bytes({1})},      {SDLK_z, KMOD_RCTRL, bytes({26})},
        {SDLK_a, 0, ""},                       {SDLK_LSHIFT, KMOD_LSHIFT, ""},
    };
    for (const Case& c : cases) {
        push_key(c.key, c.mod);
        EXPECT_EQ(typed(), c.want) << SDL_GetKeyName(c.key) << " mod " << c.mod;
    }
}

TEST_F(Window, TextIsTypedAsAsciiOnly) {
    push_text("aZ 7~");
    push_text("\xC3\xA9");  // a letter outside ASCII is dropped
    push_text("!");
    // The three events are pumped together, so dropping the middle one must not disturb the text
    // on either side.
    EXPECT_EQ(typed(), "aZ 7~!");
}

TEST_F(Window, BreakKeysAreSwallowedWhileTheTrapsAreOn) {
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
    };
    const Case breaks[] = {{SDLK_c, KMOD_LCTRL}, {SDLK_s, KMOD_LCTRL},     {SDLK_p, KMOD_LCTRL},
                           {SDLK_PAUSE, KMOD_LCTRL}, {SDLK_PRINTSCREEN, 0}, {SDLK_SYSREQ, 0}};
    break_traps_install();
    for (const Case& c : breaks) {
        push_key(c.key, c.mod);
        EXPECT_EQ(typed(), "") << SDL_GetKeyName(c.key);
    }
    break_traps_remove();
    // The same key is sent again without the traps and now arrives as code 3, so it was the traps
    // that held it back.
    push_key(SDLK_c, KMOD_LCTRL);
    EXPECT_EQ(typed(), bytes({3}));
}

TEST_F(Window, MouseEventsMapToTheGrid) {
    // The window opens at 960 x 720, which the 4:3 screen fills exactly.
    mouse_reset();
    push_motion(480, 360);
    video_pump_events();
    EXPECT_EQ(mouse_view().x, 320);
    EXPECT_EQ(mouse_view().y, 175);
    push_button(SDL_BUTTON_LEFT, true, 0, 0);
    push_button(SDL_BUTTON_LEFT, false, 3, 4);
    push_button(SDL_BUTTON_RIGHT, true, 959, 719);
    push_button(SDL_BUTTON_RIGHT, false, 959, 719);
    push_button(SDL_BUTTON_MIDDLE, true, 100, 100);  // a button the driver does not have
    video_pump_events();
    // Each button's change waits until its last one has been read: the
    // press first, then its release at the next query.
    int count = 0, x = -1, y = -1;
    mouse_press_data(MOUSE_LEFT, count, x, y);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    mouse_release_data(MOUSE_LEFT, count, x, y);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 1);
    mouse_release_data(MOUSE_RIGHT, count, x, y);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 349);
    EXPECT_EQ(mouse_view().buttons, 0);
}

bool left_down() {
    int buttons = 0, x = 0, y = 0;
    mouse_status(buttons, x, y);
    return (buttons & MOUSE_LEFT_BIT) != 0;
}

TEST_F(Window, QuickClicksAreSeenDownOnceEach) {
    // Each row: the left button's changes that come in one batch of window
    // events, then what each following status query shows.
    struct Case {
        std::vector<bool> batch;
        std::vector<bool> seen;
    };
    const Case cases[] = {
        {{true, false}, {true, false, false}},
        {{true, false, true, false}, {true, false, true, false, false}},
        {{true}, {true, true}},
        {{false}, {false}},
    };
    mouse_reset();
    for (const Case& c : cases) {
        for (bool down : c.batch) push_button(SDL_BUTTON_LEFT, down, 480, 360);
        std::vector<bool> seen;
        for (size_t i = 0; i < c.seen.size(); i++) seen.push_back(left_down());
        EXPECT_EQ(seen, c.seen);
        push_button(SDL_BUTTON_LEFT, false, 480, 360);  // up again for the next row
        left_down();
        left_down();
    }
}

TEST_F(Window, AQuickClickCountsOnePressAndOneReleaseAtItsPlace) {
    mouse_reset();
    push_button(SDL_BUTTON_LEFT, true, 300, 200);
    push_button(SDL_BUTTON_LEFT, false, 300, 200);
    int count = 0, x = 0, y = 0;
    mouse_press_data(MOUSE_LEFT, count, x, y);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 97);
    mouse_release_data(MOUSE_LEFT, count, x, y);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 97);
}

void push_quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

TEST_F(Window, TheFirstCloseTypesEscAndAKeyInBetweenStartsAgain) {
    push_quit();
    EXPECT_EQ(typed(), bytes({27}));
    // The person answers the program (a key): the next close asks again.
    push_key(SDLK_RETURN, 0);
    EXPECT_EQ(typed(), bytes({13}));
    push_quit();
    EXPECT_EQ(typed(), bytes({27}));
}

TEST_F(Window, ASecondCloseEndsTheProgram) {
    EXPECT_EXIT(
        {
            push_quit();
            push_quit();
            video_pump_events();
            std::exit(5);
        },
        ::testing::ExitedWithCode(0), "window closed twice");
}

// Nothing is compared: the test passes when the calls run through on the dummy drivers. The
// pointer is hidden again at the end so that later tests do not start with it shown.
TEST_F(Window, PresentingAndTheBellWork) {
    mouse_show();
    video_show(VIDEO_GRAPHICS);
    video_present();
    sound_beep();
    sound_beep();
    video_pump_events();
    mouse_hide();
}

}  // namespace
