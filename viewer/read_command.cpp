// The read command of Korvel's window.

#include "viewer/form1.h"

void TForm1::btnAPIClick(TObject* /*Sender*/) {}
