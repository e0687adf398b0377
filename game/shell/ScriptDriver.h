// The scripted driver: the program plays a script of user input and checks,
// for tests and for looking at screens by eye. It is off unless the
// environment variable TFX_SCRIPT names a script file; the program's own main
// loop then runs the script between its passes, one command at a time, each
// once every message the previous one caused has been handled (the loop found
// its queue empty). Under the tests' fake clock every idle pass of a running
// script moves the clock 10 ms on, so timers and waits run as in real time.
//
// Script: one command per line; blank lines and lines starting with '#' are
// skipped; words are separated by blanks. Coordinates are logical pixels of
// the 800 x 600 screen.
//
//   click X Y [right]     the pointer moves to (X, Y), the left (or right)
//                         button goes down, and at the next settled pass up
//   move X Y              the pointer moves to (X, Y)
//   key KEY               a key goes down, and at the next settled pass up.
//                         KEY is a number (27, 0x1B) or a name: ESCAPE,
//                         RETURN, BACK, TAB, SPACE, DELETE, LEFT, RIGHT, UP,
//                         DOWN, HOME, END, F1..F12, A..Z, 0..9; with ctrl+,
//                         shift+ or alt+ before it the modifier is held too
//                         (key ctrl+G)
//   type TEXT             the rest of the line typed, character by character
//   wait-screen CODE [MS] waits until the current screen's full code is CODE
//                         (at most MS ms of program time, 10000 by default);
//                         the script fails when it is not reached
//   wait MS               lets MS ms of program time pass
//   probe [NAME...]       writes the state: the current screen's code, return
//                         code and the home screen; each widget of the screen
//                         (or only those named) with its kind, visibility,
//                         enabled flag, state and text (list boxes add their
//                         items); a hash of the set-up record and the random
//                         seed. Written to the file TFX_SCRIPT_OUT names
//                         (replaced at the start), else to standard output.
//   shot FILE             the display surface as a 24-bit BMP file
//   close                 closes the program as the window's close box does
//   when-screen CODE NAME from here on, as soon as the current screen's full
//                         code is CODE (between two commands or during a
//                         wait), the script goes on at `label NAME`: for a
//                         game whose end may come on any turn. One watch at
//                         a time (a later when-screen replaces it); it is
//                         dropped once it fired. The label must stand once
//                         in the script
//   label NAME            a place for when-screen to go on from; does nothing
//   screen CODE           asks for the screen of a full code, as a screen's
//                         own button would (for screens no other screen
//                         leads to yet)
//   scenario NAME [SEED]  starts the single scenario NAME ("<NAME>Scen.scn")
//                         against the computer, as the scenario screen
//                         would: the set-up record (seed SEED, 1 by
//                         default) goes out as the game's start, once the
//                         map loader has finished any game it is loading;
//                         done when the map loader has placed the units (the
//                         script fails when that takes more than 10000 ms)
//   demo-seed SEED        the demonstration game the program starts with
//                         takes the seed SEED in place of one from the clock,
//                         so that its battle is the same on every run. The
//                         game is built before the first command runs, so
//                         this holds from the reading of the script, wherever
//                         the line stands (the last one holds)
//
// Probe block:
//   probe 1 screen 13 return 28 home 0
//   widget "sXX_btn3_YES_Int.bmz" button visible 1 enabled 1 frame 0 state 0 pressed 0 on 0
//   widget "MessageTitleLbl" label visible 1 enabled 0 text "Error"
//   widget "ListBoxForErrorMsg" listbox visible 1 enabled 1 rows 2 first 0
//     item 0 "first line"
//   setup 0x811C9DC5 seed 0x00000000
//   end
//
// A script that cannot be read or holds a malformed line stops the program
// before it starts: one line on standard error names the file, the line and
// the fault, and the exit code is 1. A command that fails while running
// (wait-screen not reached, a shot not written) prints such a line, closes
// the program and makes the exit code 1. When the script ends the program
// closes if it runs headless; on a display it goes on for the person
// watching.
#pragma once

#include <string>

// Reads and checks the script TFX_SCRIPT names; true when there is none or
// it is good (then it runs), false after printing why it is not.
bool StartScriptFromEnvironment();
// Reads and checks a script given as text; false with the reason in *error.
bool StartScript(const std::string& text, const std::string& name, const std::string& outputPath, std::string* error);
// After each pass of the main loop: tookMessage says whether the pass handled
// a window message.
void RunScriptStep(bool tookMessage);
// Forgets the script (and closes its output).
void StopScript();
bool ScriptRunning();
