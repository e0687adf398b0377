// The scripted driver (the commands are described in ScriptDriver.h).
#include "ScriptDriver.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "ButtonClass.h"
#include "EditClass.h"
#include "EmbossLabelClass.h"
#include "GameMessages.h"
#include "GameSetupRecord.h"
#include "GameStart.h"
#include "GaugeClass.h"
#include "LabelClass.h"
#include "ListboxClass.h"
#include "MainLoop.h"
#include "ScreenClass.h"
#include "ShellState.h"
#include "SliderClass.h"
#include "SpriteClass.h"
#include "TFXRenderEngine.h"
#include "ddutil.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "win/testhooks.h"
#include "win/winapi.h"

namespace {

constexpr DWORD kFakeClockStepMs = 10;
constexpr DWORD kDefaultScreenWaitMs = 10000;

enum class op_e {
    Click,
    Move,
    Key,
    Type,
    WaitScreen,
    Wait,
    Probe,
    Shot,
    Close,
    Screen,
    Scenario,
    WhenScreen,
    Label,
    DemoSeed
};

struct command_t {
    op_e op;
    int line = 0;
    int x = 0, y = 0;
    bool right = false;
    UINT vk = 0;
    std::vector<UINT> modifiers;
    std::string text;                // type: the text; shot: the file
    std::vector<std::string> names;  // probe: the widgets asked for
    uint32_t code = 0;
    DWORD ms = 0;
    size_t target = 0;  // when-screen: the index of its label's command
};

struct script_t {
    std::string name;
    std::vector<command_t> commands;
    size_t next = 0;
    int phase = 0;      // 0: the command has not begun
    DWORD started = 0;  // program time when a wait began
    int probes = 0;
    std::string outputPath;
    std::unique_ptr<std::ofstream> output;
    bool closing = false;
    bool scenarioSent = false;  // the scenario command's set-up record went out
    // The watch of the last when-screen: its code and where it goes on.
    bool watching = false;
    uint32_t watchCode = 0;
    size_t watchTarget = 0;
};

std::unique_ptr<script_t> gScript;

// ---- Reading ----

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool ParseUnsigned(const std::string& text, unsigned long* out) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    char* end = nullptr;
    errno = 0;
    unsigned long value = std::strtoul(text.c_str(), &end, 0);
    if (*end != '\0' || errno == ERANGE || value > 0x7FFFFFFFul) return false;
    *out = value;
    return true;
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool KeyByName(const std::string& word, UINT* vk) {
    static const struct {
        const char* name;
        UINT vk;
    } kNames[] = {
        {"ESCAPE", VK_ESCAPE},   {"ESC", VK_ESCAPE},     {"RETURN", VK_RETURN}, {"ENTER", VK_RETURN},
        {"BACK", VK_BACK},       {"BACKSPACE", VK_BACK}, {"TAB", VK_TAB},       {"SPACE", VK_SPACE},
        {"DELETE", VK_DELETE},   {"LEFT", VK_LEFT},      {"RIGHT", VK_RIGHT},   {"UP", VK_UP},
        {"DOWN", VK_DOWN},       {"HOME", VK_HOME},      {"END", VK_END},       {"SHIFT", VK_SHIFT},
        {"CONTROL", VK_CONTROL},
    };
    std::string name = Upper(word);
    for (const auto& k : kNames) {
        if (name == k.name) {
            *vk = k.vk;
            return true;
        }
    }
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        *vk = static_cast<UINT>(name[0]);
        return true;
    }
    if (name.size() >= 2 && name[0] == 'F') {
        unsigned long n = 0;
        if (ParseUnsigned(name.substr(1), &n) && n >= 1 && n <= 12) {
            *vk = VK_F1 + static_cast<UINT>(n - 1);
            return true;
        }
    }
    unsigned long n = 0;
    if (ParseUnsigned(word, &n) && n > 0 && n < 256) {
        *vk = static_cast<UINT>(n);
        return true;
    }
    return false;
}

bool ParseKey(const std::string& word, command_t* c, std::string* why) {
    std::string rest = word;
    for (;;) {
        std::string upper = Upper(rest);
        UINT modifier = 0;
        size_t skip = 0;
        if (upper.rfind("CTRL+", 0) == 0) modifier = VK_CONTROL, skip = 5;
        if (upper.rfind("SHIFT+", 0) == 0) modifier = VK_SHIFT, skip = 6;
        if (upper.rfind("ALT+", 0) == 0) modifier = VK_MENU, skip = 4;
        if (modifier == 0) break;
        c->modifiers.push_back(modifier);
        rest = rest.substr(skip);
    }
    if (!KeyByName(rest, &c->vk)) {
        *why = "unknown key '" + word + "'";
        return false;
    }
    return true;
}

bool ParseLine(const std::string& raw, int lineNumber, command_t* c, std::string* why) {
    std::vector<std::string> w = Words(raw);
    const std::string& verb = w[0];
    c->line = lineNumber;
    auto count = [&](size_t least, size_t most) {
        if (w.size() - 1 < least || w.size() - 1 > most) {
            *why = "'" + verb + "' takes " +
                   (least == most ? std::to_string(least) : std::to_string(least) + " to " + std::to_string(most)) +
                   " argument(s)";
            return false;
        }
        return true;
    };
    auto point = [&]() {
        unsigned long x = 0, y = 0;
        if (!ParseUnsigned(w[1], &x) || !ParseUnsigned(w[2], &y) || x >= 800 || y >= 600) {
            *why = "the point must be two numbers inside 0..799 and 0..599";
            return false;
        }
        c->x = static_cast<int>(x);
        c->y = static_cast<int>(y);
        return true;
    };
    // The first argument as a full screen code, into c->code.
    auto screenCode = [&]() {
        unsigned long code = 0;
        if (!ParseUnsigned(w[1], &code) || ScreenIndex(static_cast<uint32_t>(code)) >= kScreenCodeCount) {
            *why = "'" + w[1] + "' is not a screen code";
            return false;
        }
        c->code = static_cast<uint32_t>(code);
        return true;
    };
    // The argument at index as a seed, into c->code.
    auto seedArgument = [&](size_t index) {
        unsigned long seed = 0;
        if (!ParseUnsigned(w[index], &seed)) {
            *why = "the seed must be a number";
            return false;
        }
        c->code = static_cast<uint32_t>(seed);
        return true;
    };
    if (verb == "click") {
        c->op = op_e::Click;
        if (!count(2, 3) || !point()) return false;
        if (w.size() == 4) {
            if (w[3] != "right") {
                *why = "the third word of 'click' can only be 'right'";
                return false;
            }
            c->right = true;
        }
        return true;
    }
    if (verb == "move") {
        c->op = op_e::Move;
        return count(2, 2) && point();
    }
    if (verb == "key") {
        c->op = op_e::Key;
        return count(1, 1) && ParseKey(w[1], c, why);
    }
    if (verb == "type") {
        c->op = op_e::Type;
        size_t at = raw.find("type") + 4;
        if (at < raw.size() && (raw[at] == ' ' || raw[at] == '\t')) ++at;
        c->text = raw.substr(at);
        if (c->text.empty()) {
            *why = "'type' needs a text";
            return false;
        }
        return true;
    }
    if (verb == "wait-screen") {
        c->op = op_e::WaitScreen;
        if (!count(1, 2) || !screenCode()) return false;
        unsigned long ms = kDefaultScreenWaitMs;
        if (w.size() == 3 && !ParseUnsigned(w[2], &ms)) {
            *why = "the time must be a number of milliseconds";
            return false;
        }
        c->ms = static_cast<DWORD>(ms);
        return true;
    }
    if (verb == "wait") {
        c->op = op_e::Wait;
        unsigned long ms = 0;
        if (!count(1, 1)) return false;
        if (!ParseUnsigned(w[1], &ms)) {
            *why = "the time must be a number of milliseconds";
            return false;
        }
        c->ms = static_cast<DWORD>(ms);
        return true;
    }
    if (verb == "probe") {
        c->op = op_e::Probe;
        c->names.assign(w.begin() + 1, w.end());
        return true;
    }
    if (verb == "shot") {
        c->op = op_e::Shot;
        if (!count(1, 1)) return false;
        c->text = w[1];
        return true;
    }
    if (verb == "close") {
        c->op = op_e::Close;
        return count(0, 0);
    }
    if (verb == "screen") {
        c->op = op_e::Screen;
        return count(1, 1) && screenCode();
    }
    if (verb == "scenario") {
        c->op = op_e::Scenario;
        if (!count(1, 2)) return false;
        c->text = w[1];
        if (c->text.size() > gameSetup::block::kFileNameChars || c->text.find_first_of("/\\:.") != std::string::npos) {
            *why = "'" + c->text + "' is not a scenario name";
            return false;
        }
        c->code = 1;
        return w.size() < 3 || seedArgument(2);
    }
    if (verb == "demo-seed") {
        c->op = op_e::DemoSeed;
        return count(1, 1) && seedArgument(1);
    }
    if (verb == "when-screen") {
        c->op = op_e::WhenScreen;
        if (!count(2, 2) || !screenCode()) return false;
        c->text = w[2];
        return true;
    }
    if (verb == "label") {
        c->op = op_e::Label;
        if (!count(1, 1)) return false;
        c->text = w[1];
        return true;
    }
    *why = "unknown command '" + verb + "'";
    return false;
}

// Each when-screen's label: the index of the one label command of its name;
// false with the reason when there is none or more than one.
bool ResolveLabels(std::vector<command_t>& commands, std::string* why, int* line) {
    for (command_t& c : commands) {
        if (c.op != op_e::WhenScreen) continue;
        int found = 0;
        for (size_t i = 0; i < commands.size(); ++i) {
            if (commands[i].op == op_e::Label && commands[i].text == c.text) {
                c.target = i;
                ++found;
            }
        }
        if (found != 1) {
            *why = found == 0 ? "no label '" + c.text + "'" : "more than one label '" + c.text + "'";
            *line = c.line;
            return false;
        }
    }
    return true;
}

// ---- Running ----

void Fail(const command_t& c, const std::string& why) {
    std::fprintf(stderr, "TFX: script %s line %d: %s\n", gScript->name.c_str(), c.line, why.c_str());
    gExitCode = 1;
    gScript->closing = true;
    if (ghMainWnd != nullptr) PostMessageA(ghMainWnd, WM_CLOSE, 0, 0);
}

void Write(const std::string& text) {
    if (gScript->output) {
        *gScript->output << text;
        gScript->output->flush();
    } else {
        std::fputs(text.c_str(), stdout);
        std::fflush(stdout);
    }
}

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char ch : text) {
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += static_cast<char>(ch);
        } else if (ch < 0x20 || ch == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof(hex), "\\x%02X", ch);
            out += hex;
        } else {
            out += static_cast<char>(ch);
        }
    }
    return out + "\"";
}

std::string Flag(const char* name, bool on) { return std::string(" ") + name + (on ? " 1" : " 0"); }

std::string DescribeWidget(GraphicClass* w) {
    std::string line = "widget " + Quoted(w->m_strName) + " ";
    std::string tail;
    std::vector<std::string> items;
    if (auto* b = dynamic_cast<ButtonClass*>(w)) {
        line += "button";
        tail = " frame " + std::to_string(b->m_lCurrentFrame) + " state " + std::to_string(b->m_lState) +
               Flag("pressed", b->m_bPressed) + Flag("on", b->m_bToggledOn);
    } else if (auto* s = dynamic_cast<SliderClass*>(w)) {
        line += "slider";
        tail = " step " + std::to_string(s->m_lStep);
    } else if (auto* p = dynamic_cast<SpriteClass*>(w)) {
        line += "sprite";
        tail = " frame " + std::to_string(p->m_lCurrentFrame);
    } else if (auto* e = dynamic_cast<EditClass*>(w)) {
        line += "edit";
        tail = Flag("focus", e->m_bFocus) + " text " + Quoted(e->m_strText);
    } else if (auto* l = dynamic_cast<ListboxClass*>(w)) {
        line += "listbox";
        int first = 0;
        int index = 0;
        for (ListElementClass* item = l->m_pFirst; item != nullptr; item = item->m_pNext, ++index) {
            if (item == l->m_pFirstShown) first = index;
            items.push_back("  item " + std::to_string(index) + " " + Quoted(item->m_pText ? item->m_pText : "") +
                            "\n");
        }
        tail = " rows " + std::to_string(l->m_lCount) + " first " + std::to_string(first);
    } else if (auto* g = dynamic_cast<GaugeClass*>(w)) {
        char value[32];
        std::snprintf(value, sizeof(value), " value %.3f", g->GetValue());
        line += "gauge";
        tail = value;
    } else if (auto* m = dynamic_cast<EmbossLabelClass*>(w)) {
        line += "emboss";
        tail = " text " + Quoted(m->m_strText);
    } else if (auto* t = dynamic_cast<LabelClass*>(w)) {
        line += "label";
        tail = " text " + Quoted(t->m_strText);
    } else {
        line += "canvas";
    }
    line += Flag("visible", w->m_bVisible) + Flag("enabled", w->m_bEnabled) + tail + "\n";
    for (const std::string& item : items) line += item;
    return line;
}

uint32_t Fnv1a(const uint8_t* bytes, size_t size) {
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 16777619u;
    return hash;
}

void Probe(const command_t& c) {
    char head[128];
    ScreenClass* screen = gpCurrentScreen;
    if (screen != nullptr) {
        std::snprintf(head, sizeof(head), "probe %d screen %u return %u home %u\n", ++gScript->probes,
                      static_cast<unsigned>(screen->m_dwEntryCode), static_cast<unsigned>(screen->m_dwReturnCode),
                      static_cast<unsigned>(gHomeScreenCode));
    } else {
        std::snprintf(head, sizeof(head), "probe %d screen none home %u\n", ++gScript->probes,
                      static_cast<unsigned>(gHomeScreenCode));
    }
    std::string out = head;
    if (screen != nullptr) {
        if (c.names.empty()) {
            for (GraphicClass* w = screen->m_Children.m_pFirst; w != nullptr; w = w->m_pNext) out += DescribeWidget(w);
        }
        for (const std::string& name : c.names) {
            GraphicClass* w = screen->FindWidget(name.c_str());
            out += w != nullptr ? DescribeWidget(w) : "widget " + Quoted(name) + " missing\n";
        }
    }
    char tail[96];
    std::snprintf(tail, sizeof(tail), "setup 0x%08X seed 0x%08X\nend\n",
                  static_cast<unsigned>(Fnv1a(gGameSetup.data(), gGameSetup.size())),
                  static_cast<unsigned>(quorGetPointer_c().Random()->GetSeed()));
    Write(out + tail);
}

void Shot(const command_t& c) {
    IDirectDrawSurface4* display = nullptr;
    if (RenderEngine == nullptr || !RenderEngine->GetDisplaySurface(&display) || display == nullptr) {
        Fail(c, "no display surface to write " + c.text + " from");
        return;
    }
    if (DDSaveSurfaceAsBitmap(c.text.c_str(), display) != DD_OK)
        Fail(c, "the picture " + c.text + " could not be written");
}

void PressModifiers(const command_t& c, bool down) {
    if (down) {
        for (UINT m : c.modifiers) tfxhooks::InjectKey(m, true);
    } else {
        for (auto m = c.modifiers.rbegin(); m != c.modifiers.rend(); ++m) tfxhooks::InjectKey(*m, false);
    }
}

void TypeText(const std::string& text) {
    for (char ch : text) {
        uint8_t b = static_cast<uint8_t>(ch);
        UINT vk = 0;
        if (b >= 'a' && b <= 'z') {
            vk = b - 'a' + 'A';
        } else if ((b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == ' ') {
            vk = b;
        }
        bool shifted = b >= 'A' && b <= 'Z';
        if (shifted) tfxhooks::InjectKey(VK_SHIFT, true);
        if (vk != 0) tfxhooks::InjectKey(vk, true);
        tfxhooks::InjectChar(b);
        if (vk != 0) tfxhooks::InjectKey(vk, false);
        if (shifted) tfxhooks::InjectKey(VK_SHIFT, false);
    }
}

// A single scenario of the data set as the scenario screen starts one: the
// player at this machine on row 0, the computer on row 1, the set-up record
// sent as the game's start.
void StartScenario(const command_t& c) {
    GameSetupRecord record = MakeCampaignGameSetup(1, c.code);
    record.block.gameMode = gameSetup::kModeSingle;
    SetSetupFileName(record.block, c.text.c_str());
    SetSetupPlayerName(record.rows[0], "Player");
    SendLoadGame(record);
    // On the map loader (after the demonstration game it starts with) the
    // record only arrives: the loader starts again to load it.
    if (gpCurrentScreen != nullptr && gpCurrentScreen->m_dwEntryCode == SC_LoadMap && ghMainWnd != nullptr)
        PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, SC_LoadMap, 0);
}

// Runs the command a step further; true when it is done.
bool Step(command_t& c) {
    script_t& s = *gScript;
    DWORD now = timeGetTime();
    switch (c.op) {
    case op_e::Click:
        if (s.phase == 0) {
            tfxhooks::InjectMouseMove(c.x, c.y);
            tfxhooks::InjectMouseButton(c.right ? 1 : 0, true, c.x, c.y);
            return false;
        }
        tfxhooks::InjectMouseButton(c.right ? 1 : 0, false, c.x, c.y);
        return true;
    case op_e::Move: tfxhooks::InjectMouseMove(c.x, c.y); return true;
    case op_e::Key:
        if (s.phase == 0) {
            PressModifiers(c, true);
            tfxhooks::InjectKey(c.vk, true);
            return false;
        }
        tfxhooks::InjectKey(c.vk, false);
        PressModifiers(c, false);
        return true;
    case op_e::Type: TypeText(c.text); return true;
    case op_e::WaitScreen:
        if (s.phase == 0) s.started = now;
        if (gpCurrentScreen != nullptr && gpCurrentScreen->m_dwEntryCode == c.code) return true;
        if (now - s.started >= c.ms) {
            std::string current =
                gpCurrentScreen != nullptr ? std::to_string(gpCurrentScreen->m_dwEntryCode) : std::string("none");
            Fail(c, "screen " + std::to_string(c.code) + " not reached within " + std::to_string(c.ms) +
                        " ms (the current screen is " + current + ")");
        }
        return false;
    case op_e::Wait:
        if (s.phase == 0) s.started = now;
        return now - s.started >= c.ms;
    case op_e::Probe: Probe(c); return true;
    case op_e::Shot: Shot(c); return true;
    case op_e::WhenScreen:
        s.watching = true;
        s.watchCode = c.code;
        s.watchTarget = c.target;
        return true;
    case op_e::Label:
    case op_e::DemoSeed: return true;  // demo-seed took effect when the script was read
    case op_e::Close:
        s.closing = true;
        if (ghMainWnd != nullptr) PostMessageA(ghMainWnd, WM_CLOSE, 0, 0);
        return true;
    case op_e::Screen:
        if (ghMainWnd != nullptr) PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, c.code, 0);
        return true;
    case op_e::Scenario:
        // Done once the map loader has placed the last unit and polls the
        // network again.
        if (s.phase == 0) {
            s.started = now;
            s.scenarioSent = false;
        }
        if (!s.scenarioSent) {
            // The map loader still at work on a game (the demonstration game
            // it starts with): the scenario waits, so that two loads never
            // overlap.
            const bool loading =
                gpCurrentScreen != nullptr && gpCurrentScreen->m_dwEntryCode == SC_LoadMap && !gbPollNetwork;
            if (!loading) {
                StartScenario(c);
                s.scenarioSent = true;
            } else if (now - s.started >= kDefaultScreenWaitMs) {
                Fail(c, "the scenario " + c.text + " did not load");
            }
            return false;
        }
        if (gbPollNetwork) return true;
        if (now - s.started >= kDefaultScreenWaitMs) Fail(c, "the scenario " + c.text + " did not load");
        return false;
    }
    return true;
}

}  // namespace

bool StartScript(const std::string& text, const std::string& name, const std::string& outputPath, std::string* error) {
    auto script = std::make_unique<script_t>();
    script->name = name;
    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++lineNumber;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::vector<std::string> words = Words(raw);
        if (words.empty() || words[0][0] == '#') continue;
        command_t c{};
        std::string why;
        if (!ParseLine(raw, lineNumber, &c, &why)) {
            if (error != nullptr) *error = "script " + name + " line " + std::to_string(lineNumber) + ": " + why;
            return false;
        }
        script->commands.push_back(c);
    }
    std::string why;
    int badLine = 0;
    if (!ResolveLabels(script->commands, &why, &badLine)) {
        if (error != nullptr) *error = "script " + name + " line " + std::to_string(badLine) + ": " + why;
        return false;
    }
    if (!outputPath.empty()) {
        script->output = std::make_unique<std::ofstream>(outputPath, std::ios::binary | std::ios::trunc);
        if (!*script->output) {
            if (error != nullptr) *error = "script " + name + ": the output file " + outputPath + " cannot be written";
            return false;
        }
    }
    script->outputPath = outputPath;
    for (const command_t& c : script->commands)
        if (c.op == op_e::DemoSeed) gDemoGameSeed = c.code;
    gScript = std::move(script);
    return true;
}

bool StartScriptFromEnvironment() {
    StopScript();
    const char* path = std::getenv("TFX_SCRIPT");
    if (path == nullptr || path[0] == '\0') return true;
    std::ifstream file(path, std::ios::binary);
    std::string error;
    if (!file) {
        error = std::string("script ") + path + " cannot be read";
    } else {
        std::ostringstream text;
        text << file.rdbuf();
        const char* out = std::getenv("TFX_SCRIPT_OUT");
        if (StartScript(text.str(), path, out != nullptr ? out : "", &error)) return true;
    }
    std::fprintf(stderr, "TFX: %s\n", error.c_str());
    return false;
}

void RunScriptStep(bool tookMessage) {
    if (!gScript || gScript->closing) return;
    if (tookMessage) return;  // the effects of the last command are still being handled
    if (tfxhooks::FakeClockOn()) tfxhooks::AdvanceFakeClock(kFakeClockStepMs);
    script_t& s = *gScript;
    if (s.next >= s.commands.size()) {
        s.closing = true;
        if (tfxhooks::IsHeadless() && ghMainWnd != nullptr) PostMessageA(ghMainWnd, WM_CLOSE, 0, 0);
        return;
    }
    // A watched screen reached, between commands or during a wait: the
    // script goes on at the watch's label.
    const bool between =
        s.phase == 0 || s.commands[s.next].op == op_e::WaitScreen || s.commands[s.next].op == op_e::Wait;
    if (s.watching && between && gpCurrentScreen != nullptr && gpCurrentScreen->m_dwEntryCode == s.watchCode) {
        s.watching = false;
        s.next = s.watchTarget;
        s.phase = 0;
    }
    command_t& c = s.commands[s.next];
    if (Step(c)) {
        ++s.next;
        s.phase = 0;
    } else {
        ++s.phase;
    }
}

void StopScript() {
    gScript.reset();
    gDemoGameSeed.reset();
}

bool ScriptRunning() { return gScript != nullptr && !gScript->closing; }
