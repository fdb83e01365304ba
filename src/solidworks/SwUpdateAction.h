#pragma once
// What an update of the SolidWorks board part from the PCB brings up to date. The placement record
// has an update action of its own (TIdfPartPlacementObject::TUpdateAction); this is the builder's.

enum TUpdateAction : int {
    uaBOARDOUTLINE,
    uaCUTOUTS,
    uaBOARDTHICKNESS,
    uaCOPPERTHICKNESS,
    uaROUTEOULINE,
    uaKEEPOUTS,
    uaHEIGHTRULES,
    uaPLATEDHOLES,
    uaNONPLATEDHOLES,
    uaPLATEDMTGHOLES,
    uaNONPLATEDMTGHOLES,
    uaVIAHOLES,
    uaOUTLINETOPPADS,
    uaOUTLINEBOTTOMPADS,
    uaOUTLINEVIAS,
    uaOUTLINETOPTRACKS,
    uaOUTLINEBOTTOMTRACKS,
    uaOUTLINETOPPOLYGONS,
    uaOUTLINEBOTTOMPOLYGONS,
    uaOUTLINETOPPLANES,
    uaOUTLINEBOTTOMPLANES,
    uaANYPCBFEATURE,
    uaOUTLINETOPSOLDERMASK,
    uaOUTLINEBOTTOMSOLDERMASK,
    uaOUTLINETOPSILKSCREEN,
    uaOUTLINEBOTTOMSILKSCREEN,
    uaOUTLINETOPSILKTEXT,
    uaOUTLINEBOTTOMSILKTEXT,
    uaNOACTION
};
