#include "SessionIds.h"

namespace {
int g_userId = 0;
int g_wsId = 0;
}  // namespace

int SessionUserID() { return g_userId; }
void SetSessionUserID(int userId) { g_userId = userId; }
int SessionWSID() { return g_wsId; }
void SetSessionWSID(int wsId) { g_wsId = wsId; }
