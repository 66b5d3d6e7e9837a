#pragma once

// Pictures are decoded off the window's thread, so that a large or slow file never freezes the
// window. A debug build checks it at every entry of the decoders (whole decodes, row readers):
// called on the thread of a program with windows (its QApplication's), they stop the program with
// "a picture is decoded on the window's thread". The command-line tool and the pipeline's own tests
// (a QGuiApplication, or none) decode on any thread they like. Reading a header for a size is not
// decoding and is not checked.
void CheckDecodingOffWindowThread();

// Whether the calling thread is the window's thread of a program with windows.
bool OnWindowThread();
