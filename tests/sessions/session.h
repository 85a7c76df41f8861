// Scripted sessions: a case file holds the machine's set-up, a script of
// keys and mouse events with checks between them, and checks after the
// editor has ended. The runner plays it on the emulated PC.
#ifndef HUEM_TESTS_SESSIONS_SESSION_H
#define HUEM_TESTS_SESSIONS_SESSION_H

#include <string>
#include <vector>

// Plays the case file at `path`; returns the failures, empty when it passed.
std::vector<std::string> play_session(const std::string &path);

#endif
