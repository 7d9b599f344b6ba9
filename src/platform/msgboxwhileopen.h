#pragma once
// The scripted responder's answer to a question that stays open a while: a test does,
// while the clerk would be reading the question, what another workstation does then.
#include <functional>

namespace msgboxwhileopen {
// The next scripted answer (MsgBoxResponder::PushAnswer), given once `whileOpen` has
// run with its box asked for.
void PushAnswer(int answer, std::function<void()> whileOpen);
} // namespace msgboxwhileopen
