// The force calculation: F = m * a from two field texts to the result text,
// in an exact software model of 80-bit extended arithmetic.
#pragma once

#include "calc/compute.h"
#include "calc/errors.h"
#include "calc/extended.h"
#include "calc/format.h"
#include "calc/fpenv.h"
#include "calc/parse.h"
#include "calc/scale.h"
#include "calc/short_text.h"
