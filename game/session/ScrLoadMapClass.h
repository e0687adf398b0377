// The map-loading screen, screen 28: every game, new or saved, single,
// campaign or multiplayer, starts here once its set-up record has arrived.
// Entering it loads the rules state from the scenario or saved game, starts
// the program's one worker thread to have the render engine load the map's
// terrain mesh, and shows a gauge with a moving tank. When the thread has
// ended, the players are set up from the record, the hex markers go to the
// render engine, and a fast timer places the units one per tick; then the
// game's first screen is asked for and network polling resumes. Without a
// lobby the program comes here at once and builds the demonstration game.
//
// A game whose scenario or save cannot be found or read stops here with the
// fatal user-error popup.
#pragma once

#include <cstdint>
#include <string>

#include "ScreenClass.h"

class GaugeClass;
class SpriteClass;

class ScrLoadMapClass : public ScreenClass {
public:
    // Placement ticks: one per unit slot.
    static constexpr int kPlacementSteps = 60;
    static constexpr UINT kLoadTimerMs = 200;
    static constexpr UINT kPlacementTimerMs = 1;

    ScrLoadMapClass();
    ~ScrLoadMapClass() override;

    bool Load() override;
    bool ScrReset(uint32_t code) override;
    bool ScrLeave(uint32_t code) override;

    // The two timers' work (each tick of the load timer and of the placement
    // timer).
    void LoadTick();
    void PlacementTick();

    SpriteClass* m_pBackground = nullptr;
    GaugeClass* m_pGauge = nullptr;
    SpriteClass* m_pTank = nullptr;

    // The loader thread and what it loads.
    HANDLE m_hThread = nullptr;
    std::string m_meshName;      // "<art>Mesh.NIF"
    std::string m_renderArt;     // the render-art folder
    int32_t m_groundFrozen = 0;  // the ground condition is frozen
    UINT_PTR m_loadTimer = 0;
    UINT_PTR m_placementTimer = 0;
    int m_placementStep = 0;
    bool m_placing = false;
    // Counts the loads started: a placement tick of a stopped load ends
    // without going on.
    unsigned m_loadNumber = 0;

private:
    // Starting the game of gGameSetup; false when it cannot be loaded.
    bool StartLoading();
    // Stops a load still in flight: both timers, and the worker thread is
    // waited for.
    void StopLoading();
    void ShowProgress(double value);
    void FinishGame();
};
