#pragma once
// Enumerations of the IDF file model. The order is significant: the first enumerator has the value 0.

enum TPlatingStyle : int { psNONE, psPTH, psNPTH };

enum THoleType : int { htNONE, htPIN, htVIA, htMTG, htTOOL, htOTHER };
