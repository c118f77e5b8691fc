#include "NDBCheckTreeView.h"
