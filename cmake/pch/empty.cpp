// Compiles the precompiled header of its target once; holds no code.
