#include "RunJson.h"
