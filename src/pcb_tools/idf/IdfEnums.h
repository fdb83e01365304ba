#pragma once
// The enumerations of the IDF file model. Their order is part of the file format: every word of an
// IDF file is an enumerator's name without its two-letter prefix (IdfWords.h), and the hole kinds
// match the outline element's TIdfHoleType ordinal for ordinal. A value read from a word that names
// no enumerator is -1, so every enumeration keeps an int as its underlying type.

enum TFileType : int { ftNONE, ftBOARD_FILE, ftPANEL_FILE, ftLIBRARY_FILE };

enum TSectionType : int {
    stNONE,
    stHEADER,
    stBOARD_OUTLINE,
    stPANEL_OUTLINE,
    stOTHER_OUTLINE,
    stROUTE_OUTLINE,
    stPLACE_OUTLINE,
    stROUTE_KEEPOUT,
    stVIA_KEEPOUT,
    stPLACE_KEEPOUT,
    stPLACE_REGION,
    stDRILLED_HOLES,
    stNOTES,
    stPLACEMENT,
    stELECTRICAL,
    stMECHANICAL,
    stALTIUMBODYELEMENT,
    stSTEPMODEL
};

enum TRecordType : int { rtNONE, rtLINE, rtARC, rtCIRCLE, rtDRILLED_HOLE, rtPLACEMENT, rtNOTE, rtSTEPLINE };

enum TPlatingStyle : int { psNONE, psPTH, psNPTH };

// Any associated-part word other than these is a reference designator (apDESIGNATOR).
enum TAssocPart : int { apNONE, apBOARD, apNOREFDES, apPANEL, apDESIGNATOR };

// Any hole-type word other than these is a user hole type (htOTHER).
enum THoleType : int { htNONE, htPIN, htVIA, htMTG, htTOOL, htOTHER };

// Section and hole owners (MCAD, ECAD, UNOWNED) and placement status (PLACED, UNPLACED, MCAD, ECAD).
enum TOwnerType : int { otNONE, otMCAD, otECAD, otUNOWNED, otPLACED, otUNPLACED };

enum TLayerType : int { ltNONE, ltTOP, ltBOTTOM, ltBOTH, ltINNER, ltALL };

enum TUpdatePlacementAction : int { upNONE, upMOVE, upDELETE, upPLACE };
