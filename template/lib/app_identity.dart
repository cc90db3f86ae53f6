// Written by rename.sh: the name the app shows.
const String appDisplayName = 'Pendrel App';
