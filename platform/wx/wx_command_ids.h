#pragma once
// The program's command ids are those of its original resources (57600 "New", 32903 and
// up for its own commands). wx asserts that menu item and window ids stay below 0x7fff, a
// limit of 16-bit Windows ids that GTK does not have; this lets such ids through and leaves
// every other assertion to the handler that was there before.
namespace orva {

void AllowResourceCommandIds();

}
