/* A DLL that is not the system's, put beside the tests under a name of its own: what a DLL
   planted in the program's folder would be. */
__declspec(dllexport) int planted(void) { return 1; }
