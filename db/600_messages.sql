-- The interface languages and the message texts the program looks up by key.
insert into LNG_LANGUAGES (ID, CODE, NAME) values (1, 'ru', 'Русский');
insert into LNG_LANGUAGES (ID, CODE, NAME) values (2, 'uk', 'Українська');
insert into LNG_LANGUAGES (ID, CODE, NAME) values (3, 'en', 'English');
set generator GEN_LNG_LANGUAGES_ID to 3;

-- Database errors and the error window.
insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (1, 'error', 'Ошибка при работе с базой данных');
insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (2, 'error', 'Помилка під час роботи з базою даних');
insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (3, 'error', 'Database error');

insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (1, 'inputparamsmismatch', 'Не совпадают входные параметры процедуры');
insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (2, 'inputparamsmismatch', 'Не збігаються вхідні параметри процедури');
insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (3, 'inputparamsmismatch', 'Input parameters do not match the procedure');

insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (1, 'lockconfict', 'Запись изменяется другим пользователем. Повторите попытку позже');
insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (2, 'lockconfict', 'Запис змінює інший користувач. Повторіть спробу пізніше');
insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (3, 'lockconfict', 'The record is being changed by another user. Try again later');

insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (1, 'errorexecsql', 'Ошибка выполнения запроса');
insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (2, 'errorexecsql', 'Помилка виконання запиту');
insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (3, 'errorexecsql', 'Error while running the query');

insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (1, 'errorsql', 'Ошибка в тексте запроса');
insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (2, 'errorsql', 'Помилка в тексті запиту');
insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (3, 'errorsql', 'Error in the query text');

insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (1, 'unknowncolumn', 'Неизвестное поле');
insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (2, 'unknowncolumn', 'Невідоме поле');
insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (3, 'unknowncolumn', 'Unknown column');

insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (1, 'erunknowntable', 'Неизвестная таблица');
insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (2, 'erunknowntable', 'Невідома таблиця');
insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (3, 'erunknowntable', 'Unknown table');

insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (1, 'erunknownprocedure', 'Неизвестная процедура');
insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (2, 'erunknownprocedure', 'Невідома процедура');
insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (3, 'erunknownprocedure', 'Unknown procedure');

insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (1, 'nograntsforprocedure', 'Нет прав на выполнение процедуры');
insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (2, 'nograntsforprocedure', 'Немає прав на виконання процедури');
insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (3, 'nograntsforprocedure', 'No permission to run the procedure');

insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (1, 'nograntsfortable', 'Нет прав доступа к таблице');
insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (2, 'nograntsfortable', 'Немає прав доступу до таблиці');
insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (3, 'nograntsfortable', 'No permission to access the table');

insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (1, 'ferrorcaption', 'Ошибка');
insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (2, 'ferrorcaption', 'Помилка');
insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (3, 'ferrorcaption', 'Error');

insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (1, 'ferrordetail', 'Подробнее');
insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (2, 'ferrordetail', 'Докладніше');
insert into LNG_MESSAGES (LNG_ID, MSG_ID, MSG_VALUE) values (3, 'ferrordetail', 'Show detail');
