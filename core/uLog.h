#pragma once
// The program's traces, all fire-and-forget for the caller:
// - the day log: one text file a day and topic, "<StartupDir>/<topic>/yyyymmdd.log", lines
//   "hh:mm:ss:zzz>" + text in the ANSI code page, ending in CR LF;
// - event messages to the event viewer, when one runs;
// - the timing log "perfom.log", written only when the program was started with "-perfom".
//
// Event messages go over a local (Unix-domain) socket named after the viewer's window class,
// "TfNelvoEventsShower", in the temporary folder (as a Qt local server of that name listens).
// One connection per message carries the copy-data record, integers little-endian:
//   dwData  uint32  always 0
//   cbData  uint32  the text's length in UTF-16 code units * 2 + 2
//   data    cbData bytes: the text as UTF-16LE with a terminating zero
// The viewer answers with a 32-bit result once it has processed the message; the sender waits for
// it (at most EventViewerTimeoutMs), so that sending stays synchronous. No viewer: nothing is sent.

#include <QDateTime>
#include <QString>

// Appends "hh:mm:ss:zzz>" + text to today's file of the topic folder under the start-up folder,
// creating the folder (one level) and the file when missing. Safe from any thread. Raises EInOutError.
void WriteDayLog(const QString& text, const QString& folder);
// The same at a given moment.
void WriteDayLogAt(const QString& text, const QString& folder, const QDateTime& now);

// Appends the text as one line to a text file, creating it when missing. Raises EInOutError.
void AppendLineToFile(const QString& text, const QString& fileName);

// Sends the text to the event viewer; nothing happens when none runs. Never raises.
void SendEventMessage(const QString& text);
// The viewer's socket name (an absolute path is taken as it stands) and where it lives.
QString EventViewerName();
void SetEventViewerName(const QString& name);
QString EventViewerSocketPath();
constexpr int EventViewerTimeoutMs = 2000;

// Decides the timing log: on when the command line has the switch "perfom", file "perfom.log" in
// the current directory, no mark yet. Start-up calls it once; the first PerfLog calls it otherwise.
void InitPerfLog();
bool PerfLogEnabled();
QString PerfLogFileName();
// Writes "hh:mm:ss zzz" (now), a blank, the time since the last mark in the same form
// ("00:00:00 000" before the first mark), a blank and the text, when the timing log is on. Unless
// keepMark, the mark moves to now. Raises EInOutError.
void PerfLog(const QString& text, bool keepMark = false);
void PerfLogAt(const QString& text, bool keepMark, const QDateTime& now);
