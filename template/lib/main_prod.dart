import 'app.dart';
import 'config/google_sign_in_prod.dart';
import 'firebase_options_prod.dart';
import 'flavor.dart';

Future<void> main() => runFlavorApp(
      FlavorConfig(
        flavor: Flavor.prod,
        firebaseOptions: DefaultFirebaseOptions.currentPlatform,
        googleServerClientId: googleServerClientId,
      ),
    );
