# Writes a registry file of the simulated registry holding one text value below the settings key.
function(write_settings_registry file name value)
  file(WRITE "${file}" [=[
{
  "format": "vantrel registry",
  "version": 1,
  "roots": {
    "HKEY_CURRENT_USER": {
      "keys": {
        "Software": { "keys": { "Brenvault": { "keys": { "Altium": { "keys": { "Ad17": { "keys": { "SolidWorks": {
          "values": {
            "@NAME@": { "type": "REG_SZ", "data": "@VALUE@" }
          }
        } } } } } } } } }
      }
    }
  }
}
]=])
  file(READ "${file}" registry)
  string(REPLACE "@NAME@" "${name}" registry "${registry}")
  string(REPLACE "@VALUE@" "${value}" registry "${registry}")
  file(WRITE "${file}" "${registry}")
endfunction()
