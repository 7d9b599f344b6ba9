#pragma once
// The program's one way to end, reached from the frame's closing and from start-up.
// The single-instance lock that start-up takes is kept here, so that whoever ends
// the program gives it up.
#include <memory>

class QLockFile;

// Keeps the single-instance lock until the program ends.
void HoldInstanceLock(std::unique_ptr<QLockFile> lock);
// Gives up the single-instance lock now (unlocks it); nothing else is released.
void ReleaseInstanceLock();

// Ends the program: closes the frame's child windows (each keeps its layout while
// the stores are open, all in one transaction of the configuration store whose
// failure is told once), releases the connections and the file-system service, gives
// up the single-instance lock and leaves the event loop.
void EndProgram(int exitCode = 0);
