// The sample projects (.lgx) shipped in the Logo folder, written by the
// system's own project writer: turtles in costumes with programs of their
// own (RUN starts them), buttons that run procedures, a label and a melody
// object, on one of our backgrounds.
//
// Texts here are UTF-8 with "\n" line ends; the project gets them in code
// page 1250 with CR LF.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace vidoka::content {

struct TSampleTurtle {
  const char* Name;
  QString Costume;  // costume file name without ".bmp"; empty: the built-in turtle
  int X = 0;
  int Y = 0;
  int Heading = 0;
  bool Rotating = true;
  int Speed = 100;
  bool Visible = true;
  const char* Command = "";  // the turtle's own program
};

struct TSampleButton {
  const char* Caption;
  const char* Procedure;  // run as a command line on a click
  int X, Y, Width, Height;  // lower-left corner in turtle coordinates, size
};

struct TSampleLabel {
  const char* Text;
  int PointSize;
  uint32_t Colour;  // Windows colour value 0x00BBGGRR
  int X, Y;
};

struct TSampleMelody {
  const char* Name;
  // Notes as "key_length" pairs: keys 38 .. 66 of the melody editor's
  // keyboard (-1 a rest), lengths 16, 32, 48, 64 or 132.
  std::vector<std::pair<int, int>> Notes;
  int Instrument;
  int X, Y;
};

struct TSampleProject {
  QString Name;        // the file is Name + ".lgx"
  QString Background;  // a background's name (Background/ + Name + ".jpg"); empty for none
  const char* Program;  // the program window's text
  std::vector<TSampleTurtle> Turtles;
  std::vector<TSampleButton> Buttons;
  std::vector<TSampleLabel> Labels;
  std::vector<TSampleMelody> Melodies;
};

// Every sample project, in file name order.
const std::vector<TSampleProject>& SampleProjects();

// The song text of a melody object: one "key_length" line per note, CR LF.
std::string SongText(const std::vector<std::pair<int, int>>& notes);

// Builds the project with the costumes and backgrounds found under `data`
// (a folder laid out as data/) and returns the bytes of its file; empty on
// failure, with the reason in `error`.
QByteArray BuildProject(const TSampleProject& project, const QString& data, QString& error);

}  // namespace vidoka::content
