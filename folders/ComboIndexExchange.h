#pragma once
// The data exchange of a drop-down list with the index of its selected entry: saving reads the index
// (-1 for none), loading selects the entry of that index (none for an index outside the list).

class CDataExchange;

void DDX_CBIndex(CDataExchange* dx, int controlId, int& value);
