#pragma once

// The cores this process may run on (its CPU affinity where the system tells it, else the
// machine's), at least one: what every pool of threads sizes itself by.
int UsableCores();
