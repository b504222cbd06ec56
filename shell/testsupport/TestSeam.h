#pragma once
#include "ScriptedSeam.h"

// The scripted seam every test talks to.
ScriptedSeam& testSeam();
