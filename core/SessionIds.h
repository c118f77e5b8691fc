#pragma once
// The session's user and workstation as process-wide values, for units below the main window that
// need them (the options manager, option reads of the current user and workstation). The session
// object keeps them up to date whenever it changes its user or workstation.

// The logged-in user, 0 when nobody is logged in.
int SessionUserID();
void SetSessionUserID(int userId);

// This workstation's SEC_WORKSTATIONS.ID; -1 when the database has no workstation, 0 before it is
// identified.
int SessionWSID();
void SetSessionWSID(int wsId);
