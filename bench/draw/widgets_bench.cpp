// The widgets' per-frame cost: a screen of buttons, labels, gauges, a list box
// and an edit field drawn onto the 800 x 600 display, a list box repainting a
// full page of rows, and an edit field taking typed characters.
#include <benchmark/benchmark.h>

#include <string>

#include "ButtonClass.h"
#include "EditClass.h"
#include "GaugeClass.h"
#include "LabelClass.h"
#include "ListboxClass.h"
#include "kit/draw/WidgetScreen.h"
#include "win/winapi.h"

namespace {

using tfxkit::widgetScreen_c;

// Places the widgets in bands: buttons from y 20, labels and gauges side by side from y 240, the
// edit field and list box from y 400 down. Each widget is handed to the screen through Hold, and
// the pointer that comes back is used to give it its first content.
void BuildScreen(widgetScreen_c& screen) {
    DrawDllMainClass& main = screen.Main();
    screen.WriteArt("btn_Int.bmz", tfxkit::GridPicture(5, 1, 100, 30, true));
    // Six columns 120 pixels apart and five rows 40 apart: button 29 lands at x = 20 + 5 * 120 =
    // 620, y = 20 + 4 * 40 = 180, clear of the first label at y 240.
    for (int i = 0; i < 30; ++i)
        screen
            .Hold<ButtonClass>(main.MakeButton(nullptr, "b", "btn_Int.bmz", 20 + (i % 6) * 120, 20 + (i / 6) * 40, 0, 0,
                                               0, 0, 99, 29, true, 0xFF00FF, true, true, false, true, 1, nullptr))
            ->Update(false);
    for (int i = 0; i < 5; ++i)
        screen
            .Hold<LabelClass>(main.MakeLabel("l", 20, 240 + 30 * i, 300, 24, 0, 0, "Times New Roman", 140, 0xFFFFFF,
                                             0xFF00FF, 0, true, true, true, true, nullptr))
            ->SetText("Reconnaissance Troop");
    for (int i = 0; i < 4; ++i)
        screen
            .Hold<GaugeClass>(
                main.MakeGauge("g", 360, 240 + 30 * i, 200, 14, 0, 0, 0x00FF00, 0, 0xFFFFFF, true, true, true, nullptr))
            ->SetValue(0.25 * i);
    auto* list =
        screen.Hold<ListboxClass>(main.MakeListbox(nullptr, "list", 420, 400, 340, 180, 0, 0, "Times New Roman", 120,
                                                   0xFFFFFF, 0xFF00FF, 0, false, true, true, true, 50, true, nullptr));
    // AddItemLast runs first and its result tells SetText which row to fill, so the text always
    // goes to the row just added.
    for (int i = 0; i < 20; ++i) list->SetText(list->AddItemLast(), "Heavy Weapons Company");
    screen
        .Hold<EditClass>(main.MakeEdit(nullptr, "edit", 20, 420, 300, 24, 0, 0, "Times New Roman", 120, 0xFFFFFF,
                                       0xFF00FF, 0, 0x804020, 0, false, true, true, true, nullptr))
        ->SetText("Captain Anna Reiter");
}

void BM_DrawScreenOfWidgets(benchmark::State& state) {
    widgetScreen_c screen;
    BuildScreen(screen);
    // The widgets are made before the loop, so their creation is not part of the measured time.
    for (auto _ : state) screen.DrawAll(0x2104);
}
BENCHMARK(BM_DrawScreenOfWidgets);

void BM_ListboxRepaintsAPage(benchmark::State& state) {
    widgetScreen_c screen;
    auto* list = screen.Hold<ListboxClass>(screen.Main().MakeListbox(nullptr, "list", 0, 0, 340, 400, 0, 0,
                                                                     "Times New Roman", 120, 0xFFFFFF, 0xFF00FF, 0,
                                                                     true, true, true, true, 50, true, nullptr));
    for (int i = 0; i < 30; ++i) list->SetText(list->AddItemLast(), "Anti-Tank Platoon, 3rd Section");
    // No row changes between passes, so every Update starts from the same 30 rows.
    for (auto _ : state) list->Update();
}
BENCHMARK(BM_ListboxRepaintsAPage);

void BM_EditFieldTakesACharacter(benchmark::State& state) {
    widgetScreen_c screen;
    auto* edit = screen.Hold<EditClass>(screen.Main().MakeEdit(nullptr, "edit", 0, 0, 400, 24, 0, 0, "Times New Roman",
                                                               120, 0xFFFFFF, 0xFF00FF, 0, 0x804020, 0, true, true,
                                                               true, true, nullptr));
    // Focus is set directly on the field, since nothing here clicks on it or tabs to it.
    edit->m_bFocus = true;
    for (auto _ : state) {
        // Keeps the text from growing with the iteration count: once it holds 60 characters it is
        // emptied before the next one is typed. The result is therefore a mean over short and long
        // texts, with an occasional clearing included.
        if (edit->m_strText.size() >= 60) edit->SetText("");
        edit->MsgProc(WM_CHAR, 'a', 0);
    }
}
BENCHMARK(BM_EditFieldTakesACharacter);

}  // namespace
