#pragma once
// Picture runs of a sanitized build: Mesa unloads its driver before the leak check, so what the
// driver keeps until the end shows as leaks of an unknown module, and every run failed. The
// driver's libraries are kept loaded (their leftovers then carry their names) and those
// leftovers are left out of the leak check, as the tests do (tests/gl-driver.supp). In other
// builds this does nothing.
void KeepGraphicsDriverLoaded();
