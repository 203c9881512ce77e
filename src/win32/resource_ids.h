// The ids of the program's resources, shared by the resource scripts and the code.
#pragma once

// The program's icon: the first icon group, so the shell shows it for morvane.exe.
#define IDI_MORVANE 1
