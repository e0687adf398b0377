// List boxes: the item limit and dropping the oldest item, what stays first
// shown, texts cut to the row against texts wrapped at spaces, the "\n"
// marker, spreading a text over rows, row clicks, items without text,
// alignment, and items that copy their text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ListboxClass.h"
#include "kit/draw/WidgetScreen.h"
#include "kit/platform/Captures.h"

using namespace tfxkit;
using calls_t = std::vector<std::string>;

namespace {

class ListboxTest : public ::testing::Test {
protected:
    // Five rows of 15 pixels at (50, 100).
    ListboxClass* Make(LONG limit, bool dropOldest, LONG width = 200, const char* name = "list") {
        return screen.Hold<ListboxClass>(
            screen.Main().MakeListbox(&recorder, name, 50, 100, width, 75, 0, 0, "Times New Roman", 100, RGB(0, 0, 0),
                                      RGB(255, 0, 255), 0, false, true, true, false, limit, dropOldest, nullptr));
    }
    static ListElementClass* Add(ListboxClass* l, const char* text) {
        ListElementClass* item = l->AddItemLast();
        if (item != nullptr) l->SetText(item, text);
        return item;
    }
    static std::string Texts(ListboxClass* l) {
        std::string all;
        for (ListElementClass* i = l->m_pFirst; i != nullptr; i = i->m_pNext)
            all += std::string(i->m_pText ? i->m_pText : "<null>") + "|";
        return all;
    }
    static int Fit(ListboxClass* l, const std::string& text) {
        int fit = 0;
        l->MeasureText(text.c_str(), static_cast<int>(text.size()), l->m_rcDraw.right - l->m_rcDraw.left, &fit,
                       nullptr);
        return fit;
    }

    widgetScreen_c screen;
    widgetRecorder_c recorder;
};

TEST_F(ListboxTest, TheLimitFailsOrDropsTheOldest) {
    ListboxClass* l = Make(3, true);
    EXPECT_TRUE(l->m_bEnabled);  // made disabled, always enabled
    EXPECT_EQ(l->m_lRowHeight, 15);
    EXPECT_EQ(l->m_lVisibleRows, 5);
    ListElementClass* a = Add(l, "A");
    Add(l, "B");
    Add(l, "C");
    EXPECT_EQ(l->m_pFirstShown, a);
    ListElementClass* d = Add(l, "D");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(l->m_lCount, 3);
    EXPECT_EQ(Texts(l), "B|C|D|");
    EXPECT_EQ(l->m_pFirstShown, l->m_pFirst);  // the dropped first shown item handed over to B

    // Scrolled down: the first shown item stays when another is dropped.
    l->m_pFirstShown = d;
    Add(l, "E");
    EXPECT_EQ(Texts(l), "C|D|E|");
    EXPECT_EQ(l->m_pFirstShown, d);

    // Inserting before the oldest item while it is dropped: before its next.
    l->m_pFirstShown = l->m_pFirst;
    ListElementClass* front = l->AddItemBefore(l->m_pFirst);
    l->SetText(front, "F");
    EXPECT_EQ(Texts(l), "F|D|E|");
    EXPECT_EQ(l->m_pFirstShown, front);          // the new item took the dropped one's place in view
    l->SetText(l->AddItemBefore(nullptr), "G");  // F, the oldest now, goes
    EXPECT_EQ(Texts(l), "G|D|E|");
    EXPECT_EQ(l->m_lCount, 3);

    // Without drop oldest a full list refuses and stays as it was.
    ListboxClass* fixed = Make(3, false, 200, "fixed");
    Add(fixed, "A");
    Add(fixed, "B");
    fixed->SetText(fixed->AddItemBefore(fixed->m_pLast), "C");
    EXPECT_EQ(fixed->AddItemLast(), nullptr);
    EXPECT_EQ(fixed->AddItemBefore(nullptr), nullptr);
    EXPECT_EQ(Texts(fixed), "A|C|B|");
    EXPECT_EQ(fixed->m_lCount, 3);

    // A list that may hold nothing never adds, with or without dropping.
    ListboxClass* none = Make(0, true, 200, "none");
    EXPECT_EQ(none->AddItemLast(), nullptr);
    EXPECT_EQ(none->AddItemBefore(nullptr), nullptr);
    EXPECT_EQ(none->m_lCount, 0);
}

TEST_F(ListboxTest, RemovingHandsOnTheFirstShownAndForgetsTheCurrentItem) {
    ListboxClass* l = Make(10, false);
    ListElementClass* a = Add(l, "A");
    ListElementClass* b = Add(l, "B");
    ListElementClass* c = Add(l, "C");
    l->m_pFirstShown = b;
    l->SetCurrentItem(c);
    l->SetCurrentItem(b);
    EXPECT_EQ(l->m_pPrevCurrent, c);
    EXPECT_EQ(l->RemoveItem(b), b);
    EXPECT_EQ(l->m_pFirstShown, a);  // its previous item
    EXPECT_EQ(l->m_pCurrent, nullptr);
    EXPECT_EQ(l->m_pPrevCurrent, c);
    EXPECT_EQ(b->m_pPrev, nullptr);
    EXPECT_EQ(b->m_pNext, nullptr);
    delete b;
    l->DeleteItem(a);
    EXPECT_EQ(l->m_pFirstShown, c);  // no previous item: its next
    EXPECT_EQ(l->m_pFirst, c);
    l->DeleteItem(c);
    EXPECT_EQ(l->m_pFirstShown, nullptr);
    EXPECT_EQ(l->m_pPrevCurrent, nullptr);
    EXPECT_EQ(l->m_pFirst, nullptr);
    EXPECT_EQ(l->m_pLast, nullptr);
    EXPECT_EQ(l->m_lCount, 0);
    EXPECT_EQ(l->RemoveItem(nullptr), nullptr);
    Add(l, "again");
    Add(l, "twice");
    l->Clear();
    EXPECT_EQ(l->m_lCount, 0);
    EXPECT_EQ(l->m_pFirstShown, nullptr);
}

TEST_F(ListboxTest, TextsAreCutToTheRowOrWrappedAtTheirLastSpace) {
    ListboxClass* l = Make(20, false, 120);
    const std::string text = "Alpha Bravo Charlie Delta Echo";
    const int n = Fit(l, text);
    ASSERT_GT(n, 12);
    ASSERT_LT(n, static_cast<int>(text.size()));
    const size_t space = text.substr(0, static_cast<size_t>(n)).rfind(' ');
    struct Case {
        const char* what;
        std::string text;
        bool words;
        std::string kept;
        LONG used;
    } cases[] = {
        {"cut", text, false, text.substr(0, static_cast<size_t>(n)), n},
        {"wrapped", text, true, text.substr(0, space), static_cast<LONG>(space)},
        {"fits whole", "Short words", true, "Short words", 11},
        {"no space to wrap at", std::string(60, 'x'), true,
         std::string(static_cast<size_t>(Fit(l, std::string(60, 'x'))), 'x'), Fit(l, std::string(60, 'x'))},
        {"only a leading space", " " + std::string(60, 'x'), true,
         (" " + std::string(60, 'x')).substr(0, static_cast<size_t>(Fit(l, " " + std::string(60, 'x')))),
         Fit(l, " " + std::string(60, 'x'))},
        {"marker", "First\\nSecond", false, "First", 7},
        {"marker wrapped", "First\\nSecond", true, "First", 7},
        {"marker first", "\\nNext", true, "", 2},
        {"empty", "", false, "", 0},
    };
    for (const Case& c : cases) {
        ListElementClass* item = l->AddItemLast();
        EXPECT_EQ(c.words ? l->SetWords(item, c.text.c_str()) : l->SetText(item, c.text.c_str()), c.used) << c.what;
        EXPECT_STREQ(l->GetText(item), c.kept.c_str()) << c.what;
    }
    // The current-item form, and no item at all.
    EXPECT_EQ(l->SetText("nothing current"), 0);
    l->SetCurrentItem(l->m_pFirst);
    EXPECT_EQ(l->SetText("Now"), 3);
    EXPECT_STREQ(l->GetText(l->m_pFirst), "Now");
    EXPECT_EQ(l->SetWords(nullptr, "x"), 0);
    EXPECT_EQ(l->GetText(nullptr), nullptr);
}

TEST_F(ListboxTest, LongTextsSpreadOverRowsAndTheMarkerStartsANewOne) {
    ListboxClass* l = Make(20, false, 120);
    const std::string text = "One two three four five six seven eight nine ten\\nEleven";
    const LONG rows = l->MultiAddWordsLast(text.c_str());
    EXPECT_EQ(rows, l->m_lCount);
    ASSERT_GE(rows, 4);
    std::string joined;
    for (ListElementClass* i = l->m_pFirst; i != l->m_pLast; i = i->m_pNext) {
        EXPECT_LE(static_cast<int>(std::strlen(i->m_pText)), Fit(l, i->m_pText));  // every row fits
        joined += i->m_pText;
    }
    // Each wrapped row after the first begins with the space it was cut at.
    EXPECT_EQ(joined, "One two three four five six seven eight nine ten");
    EXPECT_STREQ(l->m_pLast->m_pText, "Eleven");
    EXPECT_STREQ(l->m_pFirst->m_pNext->m_pText[0] == ' ' ? "space" : "none", "space");

    EXPECT_EQ(l->MultiAddWordsLast(""), 0);
    EXPECT_EQ(l->MultiAddWordsLast(nullptr), 0);
    EXPECT_EQ(l->m_lCount, rows);

    // A full list: the attempt is counted, nothing is added.
    ListboxClass* full = Make(1, false, 120, "full");
    EXPECT_EQ(full->MultiAddWordsLast(text.c_str()), 2);
    EXPECT_EQ(full->m_lCount, 1);
    // With drop oldest the tail of the text is what remains.
    ListboxClass* chat = Make(2, true, 120, "chat");
    chat->MultiAddWordsLast(text.c_str());
    EXPECT_EQ(chat->m_lCount, 2);
    EXPECT_STREQ(chat->m_pLast->m_pText, "Eleven");
    EXPECT_EQ(chat->m_pFirstShown, chat->m_pFirst);
}

TEST_F(ListboxTest, AClickChoosesThePaintedRowUnderTheMouse) {
    ListboxClass* l = Make(10, false);
    ListElementClass* a = Add(l, "A");
    ListElementClass* b = Add(l, "B");
    ListElementClass* c = Add(l, "C");
    struct Case {
        const char* what;
        int x, y;
        ListElementClass* current;
        ListElementClass* previous;
        calls_t calls;
    } cases[] = {
        {"second row", 60, 115, b, nullptr, {"ListboxSelected list"}},
        {"third row, last pixel", 60, 144, c, b, {"ListboxSelected list"}},
        {"first row, top pixel", 250, 100, a, c, {"ListboxSelected list"}},
        {"below the last row", 60, 160, a, c, {"ListboxSelected list"}},
        {"the bottom edge is inside", 60, 175, a, c, {"ListboxSelected list"}},
        {"below the box", 60, 176, a, c, {}},
        {"left of the box", 49, 110, a, c, {}},
    };
    for (const Case& k : cases) {
        screen.Click(k.x, k.y);
        EXPECT_EQ(l->m_pCurrent, k.current) << k.what;
        EXPECT_EQ(l->m_pPrevCurrent, k.previous) << k.what;
        EXPECT_EQ(recorder.Take(), k.calls) << k.what;
    }
    // Scrolled: the top row is the first shown item.
    l->m_pFirstShown = b;
    screen.Click(60, 101);
    EXPECT_EQ(l->m_pCurrent, b);
    recorder.Take();
    // Hidden or disabled: nothing.
    l->m_bVisible = false;
    screen.Click(60, 120);
    l->m_bVisible = true;
    l->m_bEnabled = false;
    screen.Click(60, 120);
    EXPECT_EQ(l->m_pCurrent, b);
    EXPECT_EQ(recorder.Take(), calls_t{});
}

TEST_F(ListboxTest, AnItemWithoutTextLeavesNoGap) {
    ListboxClass* l = Make(10, false);
    ListElementClass* a = Add(l, "A");
    l->AddItemLast();  // never given a text
    ListElementClass* c = Add(l, "C");
    a->m_crBack = RGB(255, 0, 0);
    c->m_crBack = RGB(0, 0, 255);
    debugCapture_c debug;
    l->Update();
    EXPECT_TRUE(debug.Saw("\nWarning: <NULL> text item found in List box\n"));
    EXPECT_EQ(PixelAt(l->m_pSurface, 150, 7), Rgb565(255, 0, 0));
    EXPECT_EQ(PixelAt(l->m_pSurface, 150, 22), Rgb565(0, 0, 255));  // C in the second row
    EXPECT_EQ(PixelAt(l->m_pSurface, 150, 37), Rgb565(255, 0, 255));
    screen.Click(60, 120);
    EXPECT_EQ(l->m_pCurrent, c);
}

TEST_F(ListboxTest, RowsAlignLeftCentredOrRight) {
    ListboxClass* l = Make(10, false);
    Add(l, "Wolf");
    const LONG w = [&] {
        SIZE size{0, 0};
        l->MeasureText("Wolf", 4, 0, nullptr, &size);
        return size.cx;
    }();
    auto leftmostInk = [&] {
        for (int x = 0; x < 200; ++x)
            for (int y = 0; y < 15; ++y)
                if (PixelAt(l->m_pSurface, x, y) == 0) return x;
        return -1;
    };
    l->Update();
    const int left = leftmostInk();
    ASSERT_GE(left, 0);
    l->m_lAlignment = LISTBOX_ALIGN_CENTRE;
    l->Update();
    EXPECT_EQ(leftmostInk() - left, (200 - w) / 2);
    l->m_lAlignment = 7;  // any other value: right
    l->Update();
    EXPECT_EQ(leftmostInk() - left, 200 - w);
}

TEST_F(ListboxTest, ItemsOwnTheirTextsAndABoxWithoutASurfaceStillWorks) {
    ListElementClass a;
    a.m_pText = static_cast<char*>(std::malloc(6));
    std::memcpy(a.m_pText, "Tiger", 6);
    a.m_lUser = 7;
    ListElementClass b(a);
    ListElementClass c;
    c = a;
    c = c;
    EXPECT_NE(b.m_pText, a.m_pText);
    EXPECT_NE(c.m_pText, a.m_pText);
    EXPECT_STREQ(c.m_pText, "Tiger");
    EXPECT_EQ(c.m_lUser, 7);
    EXPECT_EQ(b.m_crBack, 0xFFFFFFu);
    // Each frees its own copy when it goes; the sanitizer sees no double free.

    debugCapture_c debug;
    ListboxClass* l = Make(5, false, 0, "flat");  // no width: no surface to measure on
    EXPECT_EQ(l->m_pSurface, nullptr);
    EXPECT_EQ(l->m_lRowHeight, 1);
    EXPECT_EQ(l->m_lVisibleRows, 75);
    ListElementClass* item = l->AddItemLast();
    EXPECT_EQ(l->SetText(item, "kept whole"), 10);
    screen.Click(50, 100);
    EXPECT_EQ(l->m_pCurrent, item);
}

}  // namespace
