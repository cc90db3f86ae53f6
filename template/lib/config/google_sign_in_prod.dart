// Written by setup_google_login.sh: the OAuth client id of the prod flavour's
// Google sign-in, or null when it is not configured.
const String? googleServerClientId = null;
