// The four bar states of the four-state postal symbols (Intelligent Mail,
// Royal Mail 4-State and Mailmark, KIX, Australia Post). Their fonts draw
// each state at its own character, one bar a character, so a font string
// lists the bars from left to right.
#pragma once

inline constexpr char kBarFull = 'F';       // tracker with ascender and descender
inline constexpr char kBarAscender = 'A';   // tracker with ascender
inline constexpr char kBarDescender = 'D';  // tracker with descender
inline constexpr char kBarTracker = 'T';    // tracker alone
