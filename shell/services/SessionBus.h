#pragma once

// A session bus that takes connections and then never answers would hold the
// start-up for good: the toolkit's menu-bar and accessibility probes wait on
// it without a limit. Before the application object exists, ask the bus once
// for a greeting; when none comes within `timeoutMs`, the program runs
// without a session bus. Buses that answer, or that refuse at once, are left
// as they are.
namespace SessionBus {

// True when the bus was silent and has been switched off for this process.
bool disableIfSilent(int timeoutMs);

} // namespace SessionBus
