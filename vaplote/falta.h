// The failures after which vaplote cannot go on.
#pragma once

// "vaplote: sin memoria" on standard error, status 1.
[[noreturn]] void sin_memoria();
